// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/game/board.h"

namespace kestrance::web {

// The solver's next move from the board, for the page's Hint, as JSON:
//   {"verdict": "winnable", "text": "9H c3>c5",
//    "move": {"kind": "block", "from": 3, "to": 5, "count": 1}}
// or {"verdict": "unwinnable"} when no line from here wins, {"verdict": "undecided"} when the
// search ran out of its time or the board cannot be read, and {"verdict": "won"} on a won board.
// Kinds as the saved game writes them (hostkit::nameOf): turn, deal, recycle, block, to-foundation.
std::string hintJson(const game::Board& board);

}  // namespace kestrance::web
