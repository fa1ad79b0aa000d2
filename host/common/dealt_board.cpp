// SPDX-License-Identifier: MIT
#include "common/dealt_board.h"

namespace kestrance::hostkit {

namespace {
// Builds a freshly dealt board in memory: the arrays are sized, the deck copied and the piles
// emptied, then the columns and the stock are filled from consecutive deck indices.
constexpr std::int16_t kFirstStockIndex = 29;  // deck indices 29 to 52 go to the stock
}

game::Board dealtBoard(const game::DeckOrder& deck) {
  using game::Board;
  Board b;
  b.Piles.redim(1, Board::kPileTotal, 0, Board::kDeckSize);
  b.PileCount.redim(1, Board::kPileTotal);
  b.Deck.redim(1, Board::kDeckSize);
  b.DragCards.redim(0, 0);
  for (std::int16_t i = 1; i <= Board::kDeckSize; ++i) {
    b.Deck(i) = deck[static_cast<std::size_t>(i - 1)];
  }
  for (std::int16_t pile = 1; pile <= Board::kPileTotal; ++pile) {
    b.Piles(pile, 0) = game::slotSymbolOf(pile);
    b.PileCount(pile) = 0;
  }
  std::int16_t next = 1;
  for (std::int16_t k = game::kFirstColumn; k <= game::kLastColumn; ++k) {
    // Column k takes k cards, only the last face up; next runs on from column to column.
    for (std::int16_t n = 1; n <= k; ++n, ++next) {
      b.Piles(k, n) = b.Deck(next);
      b.setFaceUp(b.Deck(next), n == k);
    }
    b.PileCount(k) = k;
  }
  for (std::int16_t i = kFirstStockIndex; i <= Board::kDeckSize; ++i) {
    // Deck index 29 becomes stock position 1 and index 52 position 24, hence the count 52 - 29 +
    // 1.
    b.Piles(game::kStock, static_cast<std::int16_t>(i - kFirstStockIndex + 1)) = b.Deck(i);
  }
  b.PileCount(game::kStock) = Board::kDeckSize - kFirstStockIndex + 1;
  return b;
}

}  // namespace kestrance::hostkit
