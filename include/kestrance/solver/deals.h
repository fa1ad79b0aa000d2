// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/game/deal_order.h"
#include "kestrance/solver/position.h"

// The game's deals without the game: the deck order that a shuffle at a given clock makes, and
// the table that the deal lays out from a deck.
namespace kestrance::solver {

using Deck = game::DeckOrder;  // Deck(1) to Deck(52) at indices 0 to 51

// The ids 1 to 52 in order, as the game's deck starts.
Deck orderedDeck();

// The deck that a shuffle with the clock at `seconds` makes from `from`.
Deck shuffledDeck(const Deck& from, float seconds);

// Numbered deal n: the ordered deck 1 to 52 shuffled with the clock at n seconds.
Deck numberedDeck(int n);

// The table a deal lays out (game::dealtBoard), as the solver's position.
Position dealtPosition(const Deck& deck);

}  // namespace kestrance::solver
