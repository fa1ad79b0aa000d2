// SPDX-License-Identifier: MIT
#include "board/pile_ops.h"

#include "board/piles.h"

namespace kestrance::board {

bool holdsAt(const game::Board& b, std::int16_t pile, std::int16_t n, std::int16_t card) {
  // Tested first because pile indexes both arrays below.
  if (pile < kFirstColumn || pile > kPileTotal) return false;
  // With a count of 3 only positions 1 to 3 can match; position 0 holds the slot symbol.
  return n >= 1 && n <= b.PileCount(pile) && b.Piles(pile, n) == card;
}

bool topsPileAt(const game::Board& b, std::int16_t pile, std::int16_t n, std::int16_t card) {
  return holdsAt(b, pile, n, card) && n == b.PileCount(pile);
}

}  // namespace kestrance::board
