// SPDX-License-Identifier: MIT
#include "desktop/game_component.h"

#include <memory>

#include "common/after_game_call.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/card_engine_registration.h"
#include "kestrance/component/game_play.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

GameComponent::~GameComponent() = default;

namespace {

// The engine that this component's registration made last. The registration holds the record
// too, so an engine created after the component is gone writes to a record nobody reads.
using EngineRecord = std::weak_ptr<cards::CardEngineObject>;

class GamePlayComponent final : public GameComponent {
 public:
  // Registers our card engine as "QCard.Class1" (replacing any earlier registration of this
  // process), so that the engine the game creates is handed to this component: the game owns
  // the engine, the window only looks at it.
  GamePlayComponent() : created_(std::make_shared<EngineRecord>()), wins_(*this) {
    cards::registerCardEngine(
        [created = created_](const std::shared_ptr<cards::CardEngineObject>& engine) {
          *created = engine;
        });
    session_.addObserver(&wins_);
  }

  // Each call holds the window's work that its observers set off until it returns
  // (common/after_game_call.h).
  Status InitializeGame() override {
    const hostkit::GameCallUnderWay call;
    return game_.InitializeGame();
  }
  Status mnuDeal_Click(std::int32_t hdc) override {
    const hostkit::GameCallUnderWay call;
    return game_.mnuDeal_Click(hdc);
  }
  Status Form_MouseDown(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    const hostkit::GameCallUnderWay call;
    return game_.Form_MouseDown(hdc, Button, Shift, X, Y);
  }
  Status Form_MouseMove(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    const hostkit::GameCallUnderWay call;
    return game_.Form_MouseMove(hdc, Button, Shift, X, Y);
  }
  Status Form_MouseUp(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                      float& Y) override {
    const hostkit::GameCallUnderWay call;
    return game_.Form_MouseUp(hdc, Button, Shift, X, Y);
  }
  Status Form_DblClick(std::int32_t hdc) override {
    const hostkit::GameCallUnderWay call;
    return game_.Form_DblClick(hdc);
  }
  Status mnuInstructions_Click(std::int32_t hdc) override {
    const hostkit::GameCallUnderWay call;
    return game_.mnuInstructions_Click(hdc);
  }
  Status mnuSettings_Click(std::int32_t hdc) override {
    const hostkit::GameCallUnderWay call;
    return game_.mnuSettings_Click(hdc);
  }

  [[nodiscard]] std::shared_ptr<cards::CardEngineObject> cardEngine() const override {
    return created_->lock();
  }
  [[nodiscard]] game::Session* session() noexcept override { return &session_; }

 private:
  // The game's word of a win, passed on to the window.
  class Wins final : public game::MoveObserver {
   public:
    explicit Wins(GamePlayComponent& component) : component_(component) {}
    void moved(const game::Board& /*board*/, const game::Move& /*move*/) noexcept override {}
    void won(const game::Board& /*board*/) noexcept override {
      if (!component_.session_.replaying()) {
        hostkit::afterGameCall([&component = component_] { component.tellWon(); });
      }
    }

   private:
    GamePlayComponent& component_;
  };

  std::shared_ptr<EngineRecord> created_;
  GamePlay game_;
  game::Session session_;
  Wins wins_;
};

}  // namespace

std::unique_ptr<GameComponent> makeGamePlayComponent() {
  return std::make_unique<GamePlayComponent>();
}

}  // namespace kestrance::desktop
