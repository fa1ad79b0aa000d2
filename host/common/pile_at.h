// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/board.h"

namespace kestrance::hostkit {

// The pile whose top card (or empty slot) lies under a point of the table, in the engine's pixels,
// found on the places the board recorded as the game told the engine; 0 for none, and before the
// first deal. The keys, the right button and the page's shortcuts all ask it.
[[nodiscard]] std::int16_t pileAt(const game::Board& board, float x, float y);

}  // namespace kestrance::hostkit
