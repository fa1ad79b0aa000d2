// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"

// The end of a press-drag-release gesture, wherever it comes from.
namespace kestrance::board {

// Back to idle: neither flag set, DragCards down to its one entry. The engine is not told.
void clearGesture(game::Board& b);

// Ends a gesture that is still under way: a block being dragged is laid back where it was picked
// up, so no engine keeps it in hand, then the board goes back to idle. Nothing happens when no
// card is picked up.
void abandonGesture(Apartment& a, std::int32_t hdc);

}  // namespace kestrance::board
