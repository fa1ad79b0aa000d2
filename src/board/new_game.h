// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"
#include "kestrance/game/deal_order.h"

// Starting a game: each raises a runtime error on failure, leaving what it changed before.
namespace kestrance::board {

// Creates the card engine "QCard.Class1", gives the board arrays their storage and puts the deck
// in order 1 to 52.
void InitializeGame(Apartment& a);

// Seeds the random source from the time of day and permutes Deck(1) to Deck(nDeckSize) in ten
// sweeps, each position swapped with one drawn from the whole range (game::dealOrder).
void Shuffle(game::Board& board, std::int16_t nDeckSize);

// Resets the card engine, shuffles, and lays out the thirteen piles from the screen width, for a
// game under the apartment's rules.
void Deal(Apartment& a, std::int32_t hdc);
// The same deal of a given deck order, without shuffling, for a game under the given rules, so a
// deal can be replayed exactly.
void dealDeck(Apartment& a, std::int32_t hdc, const game::DeckOrder& deck,
              const game::Rules& rules);

}  // namespace kestrance::board
