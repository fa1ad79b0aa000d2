// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "kestrance/game/game_rules.h"

namespace kestrance::hostkit {

// Why the solver cannot decide games under these rules soundly, or nothing when it can. It
// searches draw one with unlimited redeals; the score and the way of turning change no verdict.
// Every host asks here before it lets the solver judge a deal, hint a move or finish a game, so
// no verdict it gives can be wrong for the rules on the table.
[[nodiscard]] std::optional<std::string> solverRefusal(const game::Rules& rules);

}  // namespace kestrance::hostkit
