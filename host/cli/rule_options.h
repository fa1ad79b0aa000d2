// SPDX-License-Identifier: MIT
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "kestrance/game/game_rules.h"

// The rules a command plays or solves under, as the command line gives them.
namespace kestrance::cli {

struct RuleOptions {
  int draw = 1;
  std::string redeals = "unlimited";
  std::string scoring = "none";
  bool turnAutomatically = false;
};

// --draw 1|3, --redeals unlimited|2|0, --scoring none|standard|vegas, --turn-automatically.
void addRuleOptions(CLI::App& command, RuleOptions& options);

[[nodiscard]] game::Rules rulesOf(const RuleOptions& options);

// Why the solver cannot decide games under these rules soundly, or nothing when it can: it
// searches draw one with unlimited redeals (the score and the way of turning change no verdict).
[[nodiscard]] std::optional<std::string> solverRefusal(const game::Rules& rules);

}  // namespace kestrance::cli
