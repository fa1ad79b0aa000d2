// SPDX-License-Identifier: MIT
// An engine or a host service that calls the game back from inside one of its own calls, as a
// host's message loop can during WinSequence or a message box. The call that re-enters must not
// destroy the object whose method is still running.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/apartment.h"
#include "kestrance/audit/board_audit.h"
#include "kestrance/automation/creation.h"
#include "kestrance/component/game_play.h"
#include "kestrance/platform/host_services.h"
#include "recording_engine.h"
#include "recording_engine_view.h"

namespace kestrance::testing {
namespace {

using automation::kSuccess;

// Set by an object destroyed while one of its own methods runs.
bool destroyedWhileRunning = false;

// A recording engine that, at the first call of one method, runs a callback before answering.
class ReenteringEngine final : public automation::Object {
 public:
  ReenteringEngine(std::string trigger, std::function<void()> reenter)
      : trigger_(std::move(trigger)), reenter_(std::move(reenter)) {}
  ~ReenteringEngine() override {
    if (running_) destroyedWhileRunning = true;
  }
  ReenteringEngine(const ReenteringEngine&) = delete;
  ReenteringEngine& operator=(const ReenteringEngine&) = delete;

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override {
    return inner_->idOfName(name);
  }
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override {
    if (!reentered_ && !trigger_.empty() && id == inner_->idOfName(trigger_)) {
      reentered_ = true;
      running_ = true;
      reenter_();
      running_ = false;
    }
    return inner_->invoke(id, args);
  }
  RecordingEngine& recording() { return *inner_; }

 private:
  std::shared_ptr<RecordingEngine> inner_ = std::make_shared<RecordingEngine>();
  std::string trigger_;
  std::function<void()> reenter_;
  bool reentered_ = false;
  bool running_ = false;
};

struct Reentry {
  const char* what;
  const char* trigger;  // the engine method inside which the game is called again
  bool dealAgain;       // InitializeGame and a deal, or InitializeGame alone
  std::function<Status(GamePlay&)> outer;
};

class EngineReentryTest : public ::testing::TestWithParam<Reentry> {
 protected:
  void SetUp() override {
    board::unload();
    destroyedWhileRunning = false;
    automation::registerClass("QCard.Class1", [this] {
      const bool first = engines_.empty();
      auto engine = std::make_shared<ReenteringEngine>(first ? GetParam().trigger : "", [this] {
        (void)game_.InitializeGame();
        if (GetParam().dealAgain) (void)game_.mnuDeal_Click(1);
      });
      engines_.push_back(engine);
      latest_ = engine;
      return engine;
    });
  }
  void TearDown() override {
    automation::unregisterClass("QCard.Class1");
    board::unload();
  }
  GamePlay game_;
  std::vector<std::weak_ptr<ReenteringEngine>> engines_;
  std::weak_ptr<ReenteringEngine> latest_;
};

TEST_P(EngineReentryTest, KeepsTheRunningEngineAliveAndTheNextDealSound) {
  ASSERT_EQ(game_.InitializeGame(), kSuccess);
  if (std::string(GetParam().trigger) != "SetDefaultValues") {
    ASSERT_EQ(game_.mnuDeal_Click(1), kSuccess);
  }
  (void)GetParam().outer(game_);  // whatever it reports, it must not run on a destroyed engine
  EXPECT_FALSE(destroyedWhileRunning);
  EXPECT_TRUE(engines_.front().expired());  // the first engine is released once its call ends

  ASSERT_EQ(game_.mnuDeal_Click(1), kSuccess);
  auto latest = latest_.lock();
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(audit::auditBoard(RecordingEngineView(latest->recording())).value_or(""), "");
}

Status pressStockTop(GamePlay& game) {
  std::int16_t button = 1, shift = 0;
  float x = 10, y = 10;
  return game.Form_MouseDown(1, button, shift, x, y);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineReentryTest,
    ::testing::Values(Reentry{"InitializeGameInsideTheDealsReset", "SetDefaultValues", false,
                              [](GamePlay& g) { return g.mnuDeal_Click(1); }},
                      Reentry{"ANewGameInsideTheDealsReset", "SetDefaultValues", true,
                              [](GamePlay& g) { return g.mnuDeal_Click(1); }},
                      Reentry{"ANewGameInsideAPress", "InitDrag", true, pressStockTop},
                      Reentry{"InitializeGameInsideADealCard", "DealCard", false,
                              [](GamePlay& g) { return g.mnuDeal_Click(1); }}),
    [](const auto& info) { return std::string(info.param.what); });

// Host services that install others from inside a message box, dropping the last reference to
// themselves, as a host closing its window from the box's loop would.
class ReplacingHost final : public platform::HostServices {
 public:
  ~ReplacingHost() override {
    if (running_) destroyedWhileRunning = true;
  }
  void messageBox(std::string_view /*text*/, std::string_view /*caption*/) override {
    running_ = true;
    (void)platform::installHostServices(nullptr);
    shown_ = true;  // the box returns to a host that still exists
    running_ = false;
  }

  bool running_ = false;
  bool shown_ = false;
};

TEST(HostReentryTest, AMessageBoxThatReplacesItsHostRunsToItsEnd) {
  destroyedWhileRunning = false;
  auto host = std::make_shared<ReplacingHost>();
  std::weak_ptr<ReplacingHost> watch = host;
  (void)platform::installHostServices(std::move(host));
  GamePlay game;
  EXPECT_EQ(game.mnuInstructions_Click(0), kSuccess);
  EXPECT_FALSE(destroyedWhileRunning);
  EXPECT_TRUE(watch.expired());
  platform::installHostServices(nullptr);
}

}  // namespace
}  // namespace kestrance::testing
