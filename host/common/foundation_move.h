// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"

namespace kestrance::hostkit {

// The double-click's move from a pile, for the hosts' shortcuts (a right click, a key): its top
// card onto the first foundation that takes it, the only one that can (its suit's, or for an ace
// the first empty one). Nothing when none takes it, and before the first deal.
[[nodiscard]] std::optional<game::Move> foundationMoveFrom(const game::Board& board,
                                                           std::int16_t pile);

}  // namespace kestrance::hostkit
