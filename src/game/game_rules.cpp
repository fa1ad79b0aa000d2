// SPDX-License-Identifier: MIT
#include "kestrance/game/game_rules.h"

#include <algorithm>

namespace kestrance::game {

// Answers questions about a set of rules without changing it: whether the game offers it, how many
// redeals it really allows, and how it is named for statistics and for the player. Recycling is
// decided through the redeal limit, so the Vegas cap holds there too.
bool isPlayable(const Rules& rules) noexcept {
  const bool draw = rules.drawCount == 1 || rules.drawCount == 3;
  const bool redeals =
      rules.redeals == Rules::kUnlimitedRedeals || rules.redeals == 0 || rules.redeals == 2;
  const bool scoring = rules.scoring == Scoring::None || rules.scoring == Scoring::Standard ||
                       rules.scoring == Scoring::Vegas;
  return draw && redeals && scoring;
}

std::int16_t redealLimit(const Rules& rules) noexcept {
  if (rules.scoring != Scoring::Vegas) return rules.redeals;
  // One pass (no redeal) in draw one, three passes (two redeals) in draw three.
  const std::int16_t vegas = rules.drawCount == 3 ? std::int16_t{2} : std::int16_t{0};
  // The unlimited marker is not a count, so it is kept out of the minimum. Vegas draw three gives
  // 2 when unlimited, but min(2, 0) = 0 when no redeal is chosen.
  return rules.redeals == Rules::kUnlimitedRedeals ? vegas : std::min(vegas, rules.redeals);
}

bool mayRecycle(const Rules& rules, std::int16_t recycles) noexcept {
  const std::int16_t limit = redealLimit(rules);
  // The count is of recycles already made: a limit of 2 allows one at 0 and 1 and refuses it at 2.
  return limit == Rules::kUnlimitedRedeals || recycles < limit;
}

std::string statisticsKey(const Rules& rules) {
  std::string key = "draw" + std::to_string(rules.drawCount);
  // Unlimited redeals and no scoring add nothing to the key, and automatic turning is left out, so
  // games with and without it share one. Draw three, two redeals and Vegas give
  // "draw3-redeals2-vegas".
  if (rules.redeals != Rules::kUnlimitedRedeals) key += "-redeals" + std::to_string(rules.redeals);
  if (rules.scoring == Scoring::Standard) key += "-standard";
  if (rules.scoring == Scoring::Vegas) key += "-vegas";
  return key;
}

std::string rulesText(const Rules& rules) {
  std::string text = rules.drawCount == 3 ? "draw three" : "draw one";
  if (rules.redeals == Rules::kUnlimitedRedeals) {
    text += ", unlimited redeals";
  } else if (rules.redeals == 0) {
    text += ", no redeal";
  } else {
    text += ", " + std::to_string(rules.redeals) + " redeals";
  }
  if (rules.scoring == Scoring::Standard) text += ", standard scoring";
  if (rules.scoring == Scoring::Vegas) text += ", Vegas scoring";
  if (rules.turnAutomatically) text += ", cards turned automatically";
  return text;
}

}  // namespace kestrance::game
