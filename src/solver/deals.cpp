// SPDX-License-Identifier: MIT
#include "kestrance/solver/deals.h"

#include "kestrance/game/deal_order.h"
#include "kestrance/game/dealt_board.h"
#include "kestrance/solver/game_moves.h"

namespace kestrance::solver {

Deck orderedDeck() { return game::orderedDeck(); }

// The game's own shuffle, so that a numbered deal here is the deal the game makes.
Deck shuffledDeck(const Deck& from, float seconds) { return game::dealOrder(from, seconds); }

Deck numberedDeck(int n) { return shuffledDeck(orderedDeck(), static_cast<float>(n)); }

Position dealtPosition(const Deck& deck) { return positionOf(game::dealtBoard(deck)); }

}  // namespace kestrance::solver
