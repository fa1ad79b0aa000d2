// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/game/board.h"

namespace kestrance::game {

// The shuffle reads the clock as seconds since midnight, from 0 up to this: one numbered deal
// for each whole second of the day.
inline constexpr std::int32_t kSecondsPerDay = 86400;

// A deck order: Deck(1) to Deck(52), the order in which the deal lays the cards out.
using DeckOrder = std::array<std::int16_t, Board::kDeckSize>;

// The deck 1 to 52 in order, as InitializeGame leaves it.
DeckOrder orderedDeck() noexcept;

// The order Shuffle gives the deck with the clock at secondsSinceMidnight: a pure function of its
// arguments, and the very one Shuffle runs, so a deal numbered N (0 <= N < kSecondsPerDay) is
// dealOrder(orderedDeck(), float(N)) and can be dealt again at any time.
DeckOrder dealOrder(const DeckOrder& deck, float secondsSinceMidnight);

// Shuffle's own work on the board's deck: seeds the random source from the clock and permutes
// Deck(1) to Deck(nDeckSize) in ten sweeps, each position swapped with one drawn from the whole
// range. An index outside the deck's bounds raises 9 with every swap so far complete.
void shuffleDeck(decltype(Board::Deck)& deck, std::int16_t nDeckSize, float secondsSinceMidnight);

}  // namespace kestrance::game
