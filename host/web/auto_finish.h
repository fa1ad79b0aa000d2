// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"

namespace kestrance::web {

// The auto-finish, as the desktop window has it: once no card is face down and the stock is
// empty, the rest goes home one move at a time along the solver's line.
[[nodiscard]] bool readyToFinish(const game::Board& board);
// The next move of the finish; nothing when the solver finds no winning line.
[[nodiscard]] std::optional<game::Move> finishingMove(const game::Board& board);

}  // namespace kestrance::web
