// SPDX-License-Identifier: MIT
#include "kestrance/game/safe_home.h"

namespace kestrance::game {

// Tells whether a face-up card topping a column or the waste is the next of its suit and passes
// safeOnFoundation, judged against the heights read from the foundations' tops. Heights are
// indexed by suit, not by pile, and a suit not yet started stays at 0.
FoundationHeights foundationHeights(const Board& board) {
  FoundationHeights home{};
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (board.PileCount(f) == 0) continue;
    const std::int16_t top = topOf(board, f);
    if (isCard(top))
      home[static_cast<std::size_t>(cardSuit(top))] = static_cast<std::uint8_t>(cardValue(top));
  }
  return home;
}

bool safeToMoveHome(const Board& board, std::int16_t card) {
  if (!isCard(card) || !board.faceUp(card)) return false;
  bool onTop = false;
  for (std::int16_t pile = kFirstColumn; pile <= kWaste && !onTop; ++pile) {
    onTop = pile != kStock && board.PileCount(pile) > 0 && topOf(board, pile) == card;
  }
  if (!onTop) return false;
  const FoundationHeights home = foundationHeights(board);
  // A five needs its suit at 4, and an ace needs 0.
  return home[static_cast<std::size_t>(cardSuit(card))] == cardValue(card) - 1 &&
         safeOnFoundation(home, card);
}

}  // namespace kestrance::game
