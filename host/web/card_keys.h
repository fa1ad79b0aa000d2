// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"

namespace kestrance::web {

// Play without a drag, as the desktop window's keys and right button play: every move is one of
// the session's legal moves, made through the session API as the gesture would make it.

// The double-click's move from a pile is the hosts' one (common/foundation_move.h).

// Enter or Space on the focused pile, with a card held (picked up) from another pile or not.
struct KeyAction {
  std::optional<game::Move> move;  // the move to make, if any
  std::int16_t held = 0;           // the pile a card is held from afterwards, 0 for none
};
// The stock deals (or turns the waste back), a face-down top card turns, a face-up card is picked
// up; with a card held, the longest block from its pile that goes onto the focused one is put
// down there (on its own pile, or where none goes, it is put back).
[[nodiscard]] KeyAction activate(const game::Board& board, std::int16_t focus, std::int16_t held);

}  // namespace kestrance::web
