#include "board/pile_ops.h"

#include "board/module1.h"
#include "board/piles.h"

namespace kestrance::board {

std::int16_t topOf(std::int16_t pile) { return Module1::Piles(pile, Module1::PileCount(pile)); }

bool holdsAt(std::int16_t pile, std::int16_t n, std::int16_t card) {
  if (pile < kFirstColumn || pile > kPileTotal) return false;
  return n >= 1 && n <= Module1::PileCount(pile) && Module1::Piles(pile, n) == card;
}

bool topsPileAt(std::int16_t pile, std::int16_t n, std::int16_t card) {
  return holdsAt(pile, n, card) && n == Module1::PileCount(pile);
}

bool foundationsComplete() {
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (Module1::PileCount(f) != kCardsPerSuit) return false;
  }
  return true;
}

}  // namespace kestrance::board
