// SPDX-License-Identifier: MIT
#pragma once

#include <CLI/CLI.hpp>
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

}  // namespace kestrance::cli
