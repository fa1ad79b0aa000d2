// SPDX-License-Identifier: MIT
#include "cli/table_sight.h"

#include <stdexcept>
#include <string>

namespace kestrance::cli {

TableSight::TableSight(const cards::TableModel& table) : table_(table) {
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    // The game keeps a card's pile in its user value 3 and its position in user value 4.
    const auto& s = table.state(id);
    const int pile = s.user3;
    const int position = s.user4;
    if (!game::isPile(pile) || position < 1 || position > cards::kLastCard) {
      throw std::logic_error("card " + std::to_string(id) + " has no pile and position (" +
                             std::to_string(pile) + ", " + std::to_string(position) + ")");
    }
    piles_[index(pile)][static_cast<std::size_t>(position)] = id;
  }
  // A pile runs from position 1 up to its first gap.
  for (int p = 1; p <= kPiles; ++p) {
    int n = 0;
    while (n < cards::kLastCard && piles_[index(p)][static_cast<std::size_t>(n) + 1] != 0) ++n;
    counts_[index(p)] = n;
  }
}

int TableSight::firstFaceUp(int column) const {
  for (int i = 1; i <= count(column); ++i) {
    if (isFaceUp(at(column, i))) return i;
  }
  return 0;
}

int TableSight::foundationCards() const noexcept {
  int total = 0;
  for (int f = kFirstFoundation; f <= kLastFoundation; ++f) total += count(f);
  return total;
}

}  // namespace kestrance::cli
