// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"
#include "kestrance/solver/position.h"

// The solver's positions and steps as the game's board and moves.
namespace kestrance::solver {

// The board's table, every card known: what lies where, and which column cards lie face down.
Position positionOf(const game::Board& board);

// The game's move for a step taken in the position: a move home as the double-click makes it, a
// move onto a column as the drop makes it.
game::Move gameMoveOf(const Position& before, const Step& step);

// The game's moves for a line of steps from the position.
std::vector<game::Move> gameMovesOf(Position position, const std::vector<Step>& steps);

}  // namespace kestrance::solver
