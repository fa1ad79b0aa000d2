// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kestrance/game/move.h"

namespace kestrance::testing {

// What the observers hear, in order: "moved" for each move, "won" for the win; atWin runs as the
// win is told, to look at the engine then.
class WinLog final : public game::MoveObserver {
 public:
  void moved(const game::Board& /*board*/, const game::Move& /*move*/) noexcept override {
    events.emplace_back("moved");
  }
  void won(const game::Board& /*board*/) noexcept override {
    events.emplace_back("won");
    if (atWin) atWin();
  }

  std::vector<std::string> events;
  std::function<void()> atWin;
};

}  // namespace kestrance::testing
