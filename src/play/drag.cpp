#include "board/module1.h"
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
    DragCount = automation::add16(automation::sub16(PileCount(p), n), 1);
    DragCards.redim(0, DragCount);
    for (std::int32_t i = n; i <= PileCount(p); ++i) DragCards(i - n) = Piles(p, i);
  }
  CardEngine.BlockDrag(hdc, DragCards, DragCount, X, Y);
  Dragging = automation::kTrue;
}

}  // namespace kestrance::play
