// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/game/contract.h"

// How the game's tools and hosts write a card for players: its rank (A 2 3 4 5 6 7 8 9 T J Q K)
// and its suit (C D H S for the contract's suits 0 to 3), "TH" the ten of hearts.
namespace kestrance::game {

// The card's two characters; "??" for an id that is no card.
[[nodiscard]] std::string cardText(CardId id);

}  // namespace kestrance::game
