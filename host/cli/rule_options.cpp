// SPDX-License-Identifier: MIT
#include "cli/rule_options.h"

namespace kestrance::cli {

// Registers the rule options on a command. The member checks matter beyond the error message:
// rulesOf converts the texts without checking them again, so a value added here needs a case
// there.
void addRuleOptions(CLI::App& command, RuleOptions& options) {
  command.add_option("--draw", options.draw, "Cards dealt from the stock a press: 1 or 3")
      ->check(CLI::IsMember({1, 3}))
      ->capture_default_str();
  command
      .add_option("--redeals", options.redeals,
                  "Times the waste may go back into the stock: unlimited, 2 or 0")
      ->check(CLI::IsMember({"unlimited", "2", "0"}))
      ->capture_default_str();
  command
      .add_option("--scoring", options.scoring,
                  "none, standard or vegas (which also limits the passes: one in draw one, three "
                  "in draw three)")
      ->check(CLI::IsMember({"none", "standard", "vegas"}))
      ->capture_default_str();
  command.add_flag("--turn-automatically", options.turnAutomatically,
                   "A face-down card bared by a move turns face up by itself");
}

// Turns checked option texts into the rules of the game; it expects values that passed
// addRuleOptions or the RuleOptions defaults.
game::Rules rulesOf(const RuleOptions& options) {
  game::Rules rules;
  rules.drawCount = static_cast<std::int16_t>(options.draw);
  // Only "2" or "0" should reach stoi, which throws on text that is no number.
  rules.redeals = options.redeals == "unlimited"
                      ? game::Rules::kUnlimitedRedeals
                      : static_cast<std::int16_t>(std::stoi(options.redeals));
  // Text other than "vegas" or "standard" means None.
  rules.scoring = options.scoring == "vegas"      ? game::Scoring::Vegas
                  : options.scoring == "standard" ? game::Scoring::Standard
                                                  : game::Scoring::None;
  rules.turnAutomatically = options.turnAutomatically;
  return rules;
}

}  // namespace kestrance::cli
