// SPDX-License-Identifier: MIT
#include "common/pile_at.h"

#include "kestrance/game/contract.h"

namespace kestrance::hostkit {

// Tries the piles from 1 upwards and returns the first whose top card's rectangle holds the point.
std::int16_t pileAt(const game::Board& board, float x, float y) {
  if (!board.PileCount.hasStorage()) return 0;
  for (std::int16_t pile = 1; pile <= game::kPileTotal; ++pile) {
    const game::Place place = board.placeOf(game::topOf(board, pile));
    const auto left = static_cast<float>(place.x);
    const auto top = static_cast<float>(place.y);
    // The right and bottom edges are outside, so cards that touch do not share a point.
    if (x >= left && x < left + static_cast<float>(game::kCardPixelWidth) && y >= top &&
        y < top + static_cast<float>(game::kCardPixelHeight)) {
      return pile;
    }
  }
  return 0;
}

}  // namespace kestrance::hostkit
