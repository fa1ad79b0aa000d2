// SPDX-License-Identifier: MIT
#include "kestrance/game/dealt_board.h"

#include "kestrance/game/scoring.h"

namespace kestrance::game {

// Builds a new game's board from a deck order. The game record is reset first, then the piles are
// sized, marked with their slot symbols and filled, columns before stock. Both dealing loops read
// the board's own copy of the deck, so that copy must be complete before they run.
void startGameRecord(Board& board, const Rules& rules) noexcept {
  board.rules = rules;
  board.recycles = 0;
  board.score = startingScore(rules);
}

Board dealtBoard(const DeckOrder& deck, const Rules& rules) {
  Board b;
  startGameRecord(b, rules);
  b.Piles.redim(1, kPileTotal, 0, kDeckSize);
  b.PileCount.redim(1, kPileTotal);
  b.Deck.redim(1, kDeckSize);
  b.DragCards.redim(0, 0);
  // The deck order counts from 0 and the board from 1, so deck[0] becomes Deck(1).
  for (std::int16_t i = 1; i <= kDeckSize; ++i) b.Deck(i) = deck[static_cast<std::size_t>(i - 1)];
  for (std::int16_t pile = 1; pile <= kPileTotal; ++pile) {
    b.Piles(pile, 0) = slotSymbolOf(pile);
    b.PileCount(pile) = 0;
  }
  for (std::int16_t k = kFirstColumn; k <= kLastColumn; ++k) {
    const std::int16_t first = firstDeckIndexOf(k);
    const std::int16_t last = lastDeckIndexOf(k);
    for (std::int16_t i = first; i <= last; ++i) {
      b.Piles(k, static_cast<std::int16_t>(i - first + 1)) = b.Deck(i);
      b.setFaceUp(b.Deck(i), i == last);
    }
    // The index range above must hold exactly k cards, or this count would disagree with the
    // positions written.
    b.PileCount(k) = k;
  }
  for (std::int16_t i = kFirstStockIndex; i <= kDeckSize; ++i) {
    b.Piles(kStock, static_cast<std::int16_t>(i - kFirstStockIndex + 1)) = b.Deck(i);
  }
  b.PileCount(kStock) = static_cast<std::int16_t>(kDeckSize - kFirstStockIndex + 1);
  return b;
}

}  // namespace kestrance::game
