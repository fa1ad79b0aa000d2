// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/board.h"

// Small reads of the board that several gestures share.
namespace kestrance::board {

// True when card lies at position n (1 or more) of pile p on the board; false for any pile or
// position outside the table.
bool holdsAt(const game::Board& b, std::int16_t pile, std::int16_t n, std::int16_t card);

// True when card tops pile p, at position n (1 or more), on the board.
bool topsPileAt(const game::Board& b, std::int16_t pile, std::int16_t n, std::int16_t card);

}  // namespace kestrance::board
