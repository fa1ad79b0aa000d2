// SPDX-License-Identifier: MIT
#include "kestrance/cards/table_difference.h"

#include <array>
#include <cstddef>

namespace kestrance::cards {
namespace {

// Works out what must be drawn again to get from one table to another. damageBetween first
// compares the placeable ids by look and place, then searches the unchanged ones for pairs whose
// stacking order was swapped.
[[nodiscard]] bool looksTheSame(const IdState& a, const IdState& b) noexcept {
  return a.isPlaced() == b.isPlaced() && a.place == b.place && a.faceUp == b.faceUp &&
         a.picture == b.picture && a.disabled == b.disabled && a.blocked == b.blocked;
}

[[nodiscard]] bool drawsOutsideItsPlaces(const TableModel& table) noexcept {
  return table.held().isLifted() || table.winDisplay().isRunning() ||
         !table.pendingDamage().isEmpty();
}

}  // namespace

Damage damageBetween(const TableModel& before, const TableModel& after) {
  Damage damage;
  // A lifted block, a running win display or damage not yet taken cannot be read from the ids'
  // places, so one of these on either side means drawing everything.
  if (drawsOutsideItsPlaces(before) || drawsOutsideItsPlaces(after)) {
    damage.addEverything();
    return damage;
  }
  std::array<bool, kIdSlots> changed{};
  for (int i = 1; i < kIdSlots; ++i) {
    if (!isPlaceable(i)) continue;
    const auto id = static_cast<CardId>(i);
    const IdState& was = before.state(id);
    const IdState& is = after.state(id);
    if (looksTheSame(was, is)) continue;
    changed[static_cast<std::size_t>(i)] = true;
    if (was.isPlaced()) damage.add(cardRect(was.place));
    if (is.isPlaced()) damage.add(cardRect(is.place));
  }
  // Ids that kept their look and place but changed order show the change where they overlap.
  const auto order = after.zOrder();
  for (std::size_t low = 0; low < order.size(); ++low) {
    const CardId a = order[low];
    if (changed[static_cast<std::size_t>(a)]) continue;
    const Rect aRect = cardRect(after.state(a).place);
    for (std::size_t high = low + 1; high < order.size(); ++high) {
      const CardId b = order[high];
      if (changed[static_cast<std::size_t>(b)]) continue;
      const Rect bRect = cardRect(after.state(b).place);
      // Here a lies under b in the new table; if it lay above b before, just their overlap looks
      // different. Changed ids are skipped because their old and new places are already damaged.
      if (aRect.overlaps(bRect) && before.state(a).z > before.state(b).z) {
        damage.add(aRect.intersected(bRect));
      }
    }
  }
  return damage;
}

}  // namespace kestrance::cards
