// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/game_rules.h"
#include "kestrance/game/move.h"

// The score a game's moves earn under its rules (docs/rules.md holds the table). The board keeps
// the score; every move adds its points, in the gestures and in apply alike, so undo (a replay of
// the journal) gives the score back as it was.
namespace kestrance::game {

// What a game's score is at its deal: 0, or minus the deal's cost under Vegas.
[[nodiscard]] std::int32_t startingScore(const Rules& rules) noexcept;

// The points a move earns: `cardsHome` cards it took to a foundation from elsewhere (negative
// when it took them off), and whether it (or the automatic turn after it) turned a card.
[[nodiscard]] std::int32_t pointsFor(const Rules& rules, const Move& move,
                                     bool turnedCard) noexcept;

// Adds the move's points to the board's score; a standard score never falls below 0.
void addPoints(Board& board, const Move& move, bool turnedCard) noexcept;

// What a move adds to the game's record beyond its cards, in the gestures and in apply alike: a
// recycle counted (as a pass through the stock), and the move's points.
void countMove(Board& board, const Move& move, bool turnedCard) noexcept;

// The bonus a standard game earns when it is won in `seconds` of play: 700000 / seconds for a
// game of 30 seconds or more, none for a quicker one (or for any other scoring).
[[nodiscard]] std::int32_t timeBonus(const Rules& rules, double seconds) noexcept;

}  // namespace kestrance::game
