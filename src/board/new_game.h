#pragma once

#include <cstdint>

// Starting a game: each raises a runtime error on failure, leaving what it changed before.
namespace kestrance::board {

// Creates the card engine "QCard.Class1", gives the board arrays their storage and puts the deck
// in order 1 to 52.
void InitializeGame();

// Seeds the random source from the time of day and permutes Deck(1) to Deck(nDeckSize) in ten
// sweeps, each position swapped with one drawn from the whole range.
void Shuffle(std::int16_t nDeckSize);

// Resets the card engine, shuffles, and lays out the thirteen piles from the screen width.
void Deal(std::int32_t hdc);

}  // namespace kestrance::board
