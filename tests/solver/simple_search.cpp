// SPDX-License-Identifier: MIT
#include "simple_search.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace kestrance::solver::testing {

namespace {

// Each column gives its face-down count and then its cards in order. The '|' that ends a pile is
// 124, above the card numbers 1 to 52, so the same cards split differently between piles give
// different keys.
std::string keyOf(const Position& p) {
  std::string key;
  const auto add = [&key](const std::vector<Card>& pile) {
    for (const Card card : pile) key.push_back(static_cast<char>(card));
    key.push_back('|');
  };
  for (std::size_t k = 0; k < p.columns.size(); ++k) {
    key.push_back(static_cast<char>(p.faceDown[k]));
    add(p.columns[k]);
  }
  add(p.stock);
  add(p.waste);
  for (const auto& pile : p.foundations) add(pile);
  return key;
}

}  // namespace

std::optional<bool> winnableByExhaustion(const Position& start, std::int64_t mostPositions) {
  std::unordered_set<std::string> seen{keyOf(start)};
  std::vector<Position> open{start};
  while (!open.empty()) {
    const Position position = open.back();
    open.pop_back();
    if (isWon(position)) return true;
    // Steps home, then turns and the stock, are tried first (pushed last): a won line then turns up
    // early. The order does not change what an exhausted search proves.
    std::vector<Step> steps = legalSteps(position);
    const auto rank = [](const Step& s) {
      if (s.kind == StepKind::Move && s.to >= kFirstFoundationPile) return 2;
      return s.kind == StepKind::Move ? 0 : 1;
    };
    std::stable_sort(steps.begin(), steps.end(),
                     [&](const Step& a, const Step& b) { return rank(a) < rank(b); });
    for (const Step& step : steps) {
      Position next = position;
      applyStep(next, step);
      // Marking on push, not on pop, keeps duplicates off the stack. The set also counts the
      // start: with a limit of 1, the first new successor makes 2 and ends the search.
      if (!seen.insert(keyOf(next)).second) continue;
      if (static_cast<std::int64_t>(seen.size()) > mostPositions) return std::nullopt;
      open.push_back(std::move(next));
    }
  }
  return false;
}

}  // namespace kestrance::solver::testing
