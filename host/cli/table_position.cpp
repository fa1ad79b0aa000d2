// SPDX-License-Identifier: MIT
#include "cli/table_position.h"

namespace kestrance::cli {

solver::Position positionOf(const TableSight& sight) {
  solver::Position position;
  const auto cardsOf = [&](int pile) {
    std::vector<solver::Card> cards;
    // Positions count from 1 at the bottom, so the bottom card comes first in the vector.
    for (int i = 1; i <= sight.count(pile); ++i) cards.push_back(sight.at(pile, i));
    return cards;
  };
  for (int k = 1; k <= solver::kColumnCount; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    position.columns[index] = cardsOf(k);
    // Counts up from the bottom and stops at the first face-up card: down, down, up gives 2. An
    // empty column gives 0, and one with no face-up card its whole count.
    int down = 0;
    while (down < sight.count(k) && !sight.isFaceUp(sight.at(k, down + 1))) ++down;
    position.faceDown[index] = down;
  }
  position.stock = cardsOf(TableSight::kStock);
  position.waste = cardsOf(TableSight::kWaste);
  for (int f = 0; f < solver::kFoundationCount; ++f) {
    position.foundations[static_cast<std::size_t>(f)] = cardsOf(TableSight::kFirstFoundation + f);
  }
  return position;
}

}  // namespace kestrance::cli
