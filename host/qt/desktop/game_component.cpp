#include "desktop/game_component.h"

#include "desktop/card_engine_watch.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"

namespace kestrance::desktop {

GameComponent::~GameComponent() = default;

namespace {

class GamePlayComponent final : public GameComponent {
 public:
  Status InitializeGame() override { return game_.InitializeGame(); }
  Status mnuDeal_Click(std::int32_t hdc) override { return game_.mnuDeal_Click(hdc); }
  Status Form_MouseDown(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    return game_.Form_MouseDown(hdc, Button, Shift, X, Y);
  }
  Status Form_MouseMove(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    return game_.Form_MouseMove(hdc, Button, Shift, X, Y);
  }
  Status Form_MouseUp(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                      float& Y) override {
    return game_.Form_MouseUp(hdc, Button, Shift, X, Y);
  }
  Status Form_DblClick(std::int32_t hdc) override { return game_.Form_DblClick(hdc); }
  Status mnuInstructions_Click(std::int32_t hdc) override {
    return game_.mnuInstructions_Click(hdc);
  }
  Status mnuSettings_Click(std::int32_t hdc) override { return game_.mnuSettings_Click(hdc); }

  [[nodiscard]] std::shared_ptr<cards::CardEngineObject> cardEngine() const override {
    return latestCardEngine();
  }

 private:
  GamePlay game_;
};

}  // namespace

std::unique_ptr<GameComponent> makeGamePlayComponent() {
  registerWatchedCardEngine();
  return std::make_unique<GamePlayComponent>();
}

}  // namespace kestrance::desktop
