#include "board/gesture.h"

#include "board/module1.h"
#include "kestrance/automation/conversions.h"

namespace kestrance::board {

void clearGesture() {
  using namespace Module1;
  PickedUp = automation::kFalse;
  Dragging = automation::kFalse;
  DragCards.redim(0, 0);
}

void abandonGesture(std::int32_t hdc) {
  using namespace Module1;
  if (PickedUp == automation::kFalse) return;
  // Cleared first: should the engine fail to take the block back, the board is idle all the same.
  const bool dragging = Dragging != automation::kFalse;
  PickedUp = automation::kFalse;
  Dragging = automation::kFalse;
  if (dragging) {
    try {
      CardEngine.ReturnBlockDrag(hdc, DragCards, DragCount, SourceX, SourceY);
    } catch (...) {
      DragCards.redim(0, 0);
      throw;
    }
  }
  DragCards.redim(0, 0);
}

}  // namespace kestrance::board
