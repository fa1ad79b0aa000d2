// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kestrance/automation/status.h"

namespace kestrance::cards {
class CardEngineObject;
}

namespace kestrance::game {
class Session;
}

namespace kestrance::desktop {

using automation::Status;

// The game component as the window calls it: the methods of GamePlay that a host calls, and the
// card engine that its latest InitializeGame created, whose winning display the window animates
// and whose table it shows again on a new drawing surface. Tests put a recording one in its place.
class GameComponent {
 public:
  GameComponent() = default;
  virtual ~GameComponent();
  GameComponent(const GameComponent&) = delete;
  GameComponent& operator=(const GameComponent&) = delete;

  virtual Status InitializeGame() = 0;
  virtual Status mnuDeal_Click(std::int32_t hdc) = 0;
  virtual Status Form_MouseDown(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift,
                                float& X, float& Y) = 0;
  virtual Status Form_MouseMove(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift,
                                float& X, float& Y) = 0;
  virtual Status Form_MouseUp(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                              float& Y) = 0;
  virtual Status Form_DblClick(std::int32_t hdc) = 0;
  virtual Status mnuInstructions_Click(std::int32_t hdc) = 0;
  virtual Status mnuSettings_Click(std::int32_t hdc) = 0;

  // nullptr before the first InitializeGame, or when the component draws on no engine of ours.
  [[nodiscard]] virtual std::shared_ptr<cards::CardEngineObject> cardEngine() const = 0;
  // The session API on the same game, for numbered deals, undo and saved games; nullptr for a
  // component that has none (the window then deals with mnuDeal_Click and keeps no history).
  [[nodiscard]] virtual game::Session* session() noexcept { return nullptr; }

  // Tells listener of each win the game reports (the last card home and the engine's winning
  // display begun), not of a win that a replay makes again (an undo, a new layout).
  void setWinListener(std::function<void()> listener) { winListener_ = std::move(listener); }

 protected:
  void tellWon() const {
    if (winListener_) winListener_();
  }

 private:
  std::function<void()> winListener_;
};

// The real game: a GamePlay object over our card engine "QCard.Class1", which the component
// registers in this process itself, so that it is told of each engine the game creates.
std::unique_ptr<GameComponent> makeGamePlayComponent();

}  // namespace kestrance::desktop
