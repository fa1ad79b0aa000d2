// SPDX-License-Identifier: MIT
#include "kestrance/game/board.h"

#include "kestrance/automation/conversions.h"

namespace kestrance::game {

// Tells from the pile counts alone whether the foundations are full, and moves a top card between
// piles.
bool foundationsComplete(const Board& board) {
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (board.PileCount(f) != kCardsPerSuit) return false;
  }
  return true;
}

std::int16_t moveTopCard(Board& board, std::int16_t from, std::int16_t to) {
  board.PileCount(from) = automation::sub16(board.PileCount(from), 1);
  board.PileCount(to) = automation::add16(board.PileCount(to), 1);
  // The count is already lowered: of 5 cards 4 remain, and entry 5 is read.
  const std::int16_t card = board.Piles(from, board.PileCount(from) + 1);
  board.Piles(to, board.PileCount(to)) = card;
  return card;
}

}  // namespace kestrance::game
