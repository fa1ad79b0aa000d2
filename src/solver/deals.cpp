// SPDX-License-Identifier: MIT
#include "kestrance/solver/deals.h"

#include "kestrance/game/deal_order.h"

namespace kestrance::solver {

Deck orderedDeck() { return game::orderedDeck(); }

// The game's own shuffle, so that a numbered deal here is the deal the game makes.
Deck shuffledDeck(const Deck& from, float seconds) { return game::dealOrder(from, seconds); }

Deck numberedDeck(int n) { return shuffledDeck(orderedDeck(), static_cast<float>(n)); }

Position dealtPosition(const Deck& deck) {
  Position position;
  std::size_t next = 0;
  for (std::size_t k = 0; k < kColumnCount; ++k) {
    for (std::size_t n = 0; n <= k; ++n) position.columns[k].push_back(deck[next++]);
    position.faceDown[k] = static_cast<int>(k);
  }
  position.stock.assign(deck.begin() + static_cast<std::ptrdiff_t>(next), deck.end());
  return position;
}

}  // namespace kestrance::solver
