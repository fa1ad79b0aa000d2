#include "board/gesture.h"
#include "board/module1.h"
#include "board/pile_ops.h"
#include "kestrance/automation/conversions.h"
#include "play/gestures.h"

namespace kestrance::play {

void Drag(std::int32_t hdc, float& X, float& Y) {
  using namespace Module1;
  if (PickedUp == automation::kFalse) return;
  if (Dragging == automation::kFalse) {
    // The block is collected once a gesture: the pressed card and every card above it.
    const std::int16_t p = CardEngine.GetUser3(CurrentCard);
    const std::int16_t n = CardEngine.GetUser4(CurrentCard);
    // The block is the board's: it must begin with the pressed card where the engine says that
    // card lies. Where the two records disagree (an engine call failed part-way before), nothing
    // is dragged and the gesture ends, so no drop can carry cards the board does not hold there.
    if (!board::holdsAt(p, n, CurrentCard)) {
      board::clearGesture();
      return;
    }
    DragCount = automation::add16(automation::sub16(PileCount(p), n), 1);
    DragCards.redim(0, DragCount);
    for (std::int32_t i = n; i <= PileCount(p); ++i) DragCards(i - n) = Piles(p, i);
  }
  CardEngine.BlockDrag(hdc, DragCards, DragCount, X, Y);
  Dragging = automation::kTrue;
}

}  // namespace kestrance::play
