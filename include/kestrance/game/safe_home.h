// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/game/board.h"
#include "kestrance/game/contract.h"

// When a card may go to its foundation at once without losing a win: the rule that the solver
// plays without searching and that the desktop's "Move safe cards home" follows.
namespace kestrance::game {

// How many cards each suit has home, by suit (0 to 3).
using FoundationHeights = std::array<std::uint8_t, 4>;

// The card (one that fits its foundation) can go home for good when its value is 2 or less, or
// both suits of the other colour are home to two lower and the other suit of its colour to three
// lower. Whatever could still want to lie on it can then go home itself, and what could lie on
// that too, so no win needs it on a column (Blake and Gent, "Winnability of Klondike",
// Appendix B.1; it stays sound with a split of a run searched only when it bares a card that
// goes home, their Theorem 5).
constexpr bool safeOnFoundation(const FoundationHeights& home, int card) noexcept {
  const int value = cardValue(card);
  if (value <= 2) return true;
  const int suit = cardSuit(card);
  const int partner = 3 - suit;  // the other suit of its colour: 0 and 3 black, 1 and 2 red
  const int otherA = suit == 0 || suit == 3 ? 1 : 0;
  const int otherB = 3 - otherA;
  return home[static_cast<std::size_t>(otherA)] >= value - 2 &&
         home[static_cast<std::size_t>(otherB)] >= value - 2 &&
         home[static_cast<std::size_t>(partner)] >= value - 3;
}

// The foundations' heights on the board, by the suit of each foundation's top card.
FoundationHeights foundationHeights(const Board& board);

// True when the card is face up on top of a column or of the waste, fits its foundation, and may
// go there at once by safeOnFoundation.
bool safeToMoveHome(const Board& board, std::int16_t card);

}  // namespace kestrance::game
