// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/game/board.h"
#include "kestrance/game/deal_order.h"

namespace kestrance::hostkit {

// The piles and faces that a deal of the deck lays out, without a card engine: enough for
// game::legalMoves and game::apply to judge and make moves (places are left at zero).
[[nodiscard]] game::Board dealtBoard(const game::DeckOrder& deck);

}  // namespace kestrance::hostkit
