#pragma once

#include <cstdint>

// Small reads of the board that several gestures share.
namespace kestrance::board {

// The id on top of pile p: its top card, or its slot symbol when it is empty.
std::int16_t topOf(std::int16_t pile);

// True when card lies at position n (1 or more) of pile p on the board; false for any pile or
// position outside the table.
bool holdsAt(std::int16_t pile, std::int16_t n, std::int16_t card);

// True when card tops pile p, at position n (1 or more), on the board.
bool topsPileAt(std::int16_t pile, std::int16_t n, std::int16_t card);

// True when every foundation holds a whole suit.
bool foundationsComplete();

}  // namespace kestrance::board
