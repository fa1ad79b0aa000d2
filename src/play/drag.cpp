// SPDX-License-Identifier: MIT
#include "board/gesture.h"
#include "board/pile_ops.h"
#include "board/told.h"
#include "kestrance/automation/conversions.h"
#include "play/gestures.h"
#include "play/moves.h"

namespace kestrance::play {

bool collectBlock(board::Apartment& a) {
  game::Board& b = a.board;
  const std::int16_t p = a.CardEngine.GetUser3(b.CurrentCard);
  const std::int16_t n = a.CardEngine.GetUser4(b.CurrentCard);
  // The block is the board's: it must begin with the pressed card where the engine says that
  // card lies. Where the two records disagree (an engine call failed part-way before), nothing
  // is dragged and the gesture ends, so no drop can carry cards the board does not hold there.
  if (!board::holdsAt(b, p, n, b.CurrentCard)) {
    board::clearGesture(b);
    return false;
  }
  b.DragCount = automation::add16(automation::sub16(b.PileCount(p), n), 1);
  b.DragCards.redim(0, b.DragCount);
  for (std::int32_t i = n; i <= b.PileCount(p); ++i) b.DragCards(i - n) = b.Piles(p, i);
  return true;
}

void drag(board::Apartment& a, std::int32_t hdc, float& X, float& Y) {
  game::Board& b = a.board;
  if (b.PickedUp == automation::kFalse) return;
  // The block is collected once a gesture: the pressed card and every card above it.
  if (b.Dragging == automation::kFalse && !collectBlock(a)) return;
  board::blockDrag(a, hdc, X, Y);
  b.Dragging = automation::kTrue;
}

}  // namespace kestrance::play
