// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"
#include "kestrance/game/move.h"
#include "kestrance/game/session.h"
#include "kestrance/platform/host_services.h"

namespace kestrance::session_testing {

// Host services with an 800-pixel screen and a fixed clock, safe to call from any thread.
class SteadyHost final : public platform::HostServices {
 public:
  explicit SteadyHost(float clock) : clock_(clock) {}
  float screenWidthTwips() override { return 12000.0f; }
  float secondsSinceMidnight() override { return clock_; }
  void showBusyPointer() override {}
  void showDefaultPointer() override {}
  void messageBox(std::string_view, std::string_view) override {}

 private:
  float clock_;
};

// Our card engine registered as "QCard.Class1" with no renderer; each engine it makes is kept for
// the thread that made it, so a test can read the table of the engine its thread's game uses.
class OurEngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static const cards::TableModel& table();
};

// The table of the engine the latest InitializeGame on this thread created.
const cards::TableModel& thisThreadsTable();

// The moves a game's gestures and performs report, in order.
class MoveLog final : public game::MoveObserver {
 public:
  void moved(const game::Board&, const game::Move& move) noexcept override;
  std::vector<game::Move> moves;
};

// Random play through GamePlay's methods on this thread's game: gestures aimed as a player aims
// them (at the card and the target of a legal move), clicks on the stock and on face-down cards,
// and gestures at any card or anywhere, with double-clicks and now and then a new deal.
class RandomPlayer {
 public:
  using Call = std::function<Status()>;
  // Runs one call of the game; the player hands each call to it.
  using Runner = std::function<void(const char* method, const Call& call)>;

  explicit RandomPlayer(unsigned seed) : random_(seed) {}
  // One gesture: press to release, or a click and a double-click, or a deal.
  void playOne(GamePlay& game, const Runner& run);

 private:
  struct Point {
    float x;
    float y;
  };
  Point gripOf(const game::Board& b, std::int16_t id);
  Point anywhere();
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  void pressMoveRelease(GamePlay& game, const Runner& run, Point from, Point to);
  void clickAndDoubleClick(GamePlay& game, const Runner& run, Point at, bool doubleClick);
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::mt19937 random_;
};

// True when the two boards show the same table: piles, deck, faces and places.
::testing::AssertionResult sameTable(const game::Board& a, const game::Board& b);

// True when the engine's table has every pile's card where the board has it: user values,
// faces and places.
::testing::AssertionResult engineAgrees(const game::Board& b, const cards::TableModel& table);

}  // namespace kestrance::session_testing
