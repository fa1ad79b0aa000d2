// SPDX-License-Identifier: MIT
#include "common/solver_rules.h"

namespace kestrance::hostkit {

// Checks the draw count before the redeal limit and words the first mismatch as the refusal,
// ending with the rules' own text; a limit of 0 reads "no redeal", a limit of 3 "3 redeals".
std::optional<std::string> solverRefusal(const game::Rules& rules) {
  if (rules.drawCount != 1) {
    return "the solver decides draw-one games only, not draw three (" + game::rulesText(rules) +
           ")";
  }
  if (const std::int16_t limit = game::redealLimit(rules);
      limit != game::Rules::kUnlimitedRedeals) {
    return "the solver decides games with unlimited redeals only, not games with " +
           (limit == 0 ? std::string("no redeal") : std::to_string(limit) + " redeals") + " (" +
           game::rulesText(rules) + ")";
  }
  return std::nullopt;
}

}  // namespace kestrance::hostkit
