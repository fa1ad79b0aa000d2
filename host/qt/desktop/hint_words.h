// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"
#include "kestrance/solver/position.h"

namespace kestrance::desktop {

// "the jack of hearts": a card as a player names it, from the same identity game::cardText
// writes as "JH".
[[nodiscard]] QString cardWords(game::CardId id);

// A solver's step on the board it is made on, in a player's words: "Move the jack of hearts onto
// the queen of spades", "Move the ace of clubs to its foundation", "Deal a card from the stock".
[[nodiscard]] QString stepWords(const game::Board& board, const solver::Step& step);

// The same for a legal move of the game.
[[nodiscard]] QString moveWords(const game::Board& board, const game::Move& move);

}  // namespace kestrance::desktop
