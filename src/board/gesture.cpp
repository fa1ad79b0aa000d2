// SPDX-License-Identifier: MIT
#include "board/gesture.h"

#include "board/told.h"
#include "kestrance/automation/conversions.h"

namespace kestrance::board {

void clearGesture(game::Board& b) {
  b.PickedUp = automation::kFalse;
  b.Dragging = automation::kFalse;
  b.DragCards.redim(0, 0);
}

void abandonGesture(Apartment& a, std::int32_t hdc) {
  game::Board& b = a.board;
  if (b.PickedUp == automation::kFalse) return;
  // Cleared first: should the engine fail to take the block back, the board is idle all the same.
  const bool dragging = b.Dragging != automation::kFalse;
  b.PickedUp = automation::kFalse;
  b.Dragging = automation::kFalse;
  if (dragging) {
    try {
      returnBlockDrag(a, hdc, b.SourceX, b.SourceY);
    } catch (...) {
      b.DragCards.redim(0, 0);
      throw;
    }
  }
  b.DragCards.redim(0, 0);
}

}  // namespace kestrance::board
