#include <array>

#include "kestrance/cards/table_model.h"

namespace kestrance::cards {

// Only a few ids pass the flags (the tops of the piles and the empty piles' symbols), and only
// those that could beat the best so far are tested for cover, so a drop costs little more than one
// pass over the z-order.
CardId TableModel::dropTarget(std::span<const CardId> block, Rect firstCard,
                              PointF pointer) const noexcept {
  std::array<bool, kIdSlots> inBlock{};
  for (const CardId id : block) {
    if (isKnownId(id)) inBlock[static_cast<std::size_t>(id)] = true;
  }
  const auto takesDrops = [&](CardId id) {
    const auto& s = states_[static_cast<std::size_t>(id)];
    return !inBlock[static_cast<std::size_t>(id)] && !s.disabled && !s.blocked &&
           !(isCard(id) && !s.faceUp) && !win_.hasLaunched(id);
  };
  // Covered means an id above lies over the middle of this one, as a pile's next card does (5 or
  // 16 pixels down a column, 2 across the stock, right on the waste and the foundations). A
  // neighbouring column's card that overlaps a few pixels of its edge, as on screens narrower than
  // seven cards, does not cover it: the table stays playable while the columns keep more than half
  // a card apart.
  const auto isCoveredFrom = [&](std::size_t z, const Rect& area) {
    const PointF middle{area.x + area.width / 2.0, area.y + area.height / 2.0};
    for (auto above = z + 1; above < placedCount_; ++above) {
      const CardId other = order_[above];
      if (inBlock[static_cast<std::size_t>(other)]) continue;
      if (cardRect(states_[static_cast<std::size_t>(other)].place).contains(middle)) return true;
    }
    return false;
  };

  CardId best = kNoId;
  std::int64_t bestOverlap = 0;
  for (auto z = placedCount_; z-- > 0;) {
    const CardId id = order_[z];
    if (!takesDrops(id)) continue;
    const Rect area = cardRect(states_[static_cast<std::size_t>(id)].place);
    const bool underPointer = area.contains(pointer);
    const auto overlap = area.intersected(firstCard).area();
    if (!underPointer && overlap <= bestOverlap) continue;
    if (isCoveredFrom(z, area)) continue;
    // Uncovered ids never overlap one another, so at most one lies under the pointer.
    if (underPointer) return id;
    best = id;
    bestOverlap = overlap;
  }
  return best;
}

}  // namespace kestrance::cards
