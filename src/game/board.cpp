#include "kestrance/game/board.h"

namespace kestrance::game {

bool foundationsComplete(const Board& board) {
  constexpr std::int16_t kFirstFoundation = 10;
  constexpr std::int16_t kCardsPerSuit = 13;
  for (std::int16_t f = kFirstFoundation; f <= Board::kPileTotal; ++f) {
    if (board.PileCount(f) != kCardsPerSuit) return false;
  }
  return true;
}

}  // namespace kestrance::game
