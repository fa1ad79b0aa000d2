// SPDX-License-Identifier: MIT
#include "kestrance/cards/table_model.h"

namespace kestrance::cards {

namespace {

// Whether a card or symbol at `above` lies over the middle of one at `below`. Both cover a card's
// box, so in doubled coordinates the middle is 2 * below + size, and it lies in the box above
// when 2 * above <= 2 * below + size < 2 * above + 2 * size.
constexpr bool liesOverMiddle(Point above, Point below) noexcept {
  const int dx = 2 * (above.x - below.x);
  const int dy = 2 * (above.y - below.y);
  return dx <= kCardWidth && dx > -kCardWidth && dy <= kCardHeight && dy > -kCardHeight;
}

}  // namespace

// Covered means an id above lies over the middle of this one, as a pile's next card does (5 or 16
// pixels down a column, 2 across the stock, right on the waste and the foundations). A
// neighbouring column's card that overlaps a few pixels of its edge, as on screens narrower than
// seven cards, does not cover it: the table stays playable while the columns keep more than half
// a card apart.
bool TableModel::isCoveredFrom(std::size_t z, Point place, const IdSet& block) const noexcept {
  for (auto above = z + 1; above < placedCount_; ++above) {
    if (liesOverMiddle(placeAtZ_[above], place) && !block.contains(order_[above])) {
      return true;
    }
  }
  return false;
}

// Only the ids whose flags let a drop land on them are looked at (in play, the tops of the piles
// and the empty piles' symbols), and of those only the ones that could beat the best so far are
// tested for cover.
CardId TableModel::dropTarget(std::span<const CardId> block, Rect firstCard,
                              PointF pointer) const noexcept {
  IdSet inBlock;
  for (const CardId id : block) {
    if (isKnownId(id)) inBlock.set(id);
  }

  // The topmost uncovered candidate under the pointer wins; else the one the first card overlaps
  // most, the higher on a tie.
  CardId underPointer = kNoId;
  int underPointerZ = -1;
  CardId best = kNoId;
  int bestZ = -1;
  std::int64_t bestOverlap = 0;
  const bool winning = win_.isRunning();
  dropCandidates_.without(inBlock).forEach([&](CardId id) {
    const IdState& s = states_[static_cast<std::size_t>(id)];
    const Rect area = cardRect(s.place);
    // Most candidates lie elsewhere on the table: neither under the pointer nor under the block.
    const bool underThePointer = area.contains(pointer);
    if (!underThePointer && !area.overlaps(firstCard)) return;
    if (winning && win_.hasLaunched(id)) return;
    const auto z = static_cast<std::size_t>(s.z);
    if (underThePointer) {
      if (s.z > underPointerZ && !isCoveredFrom(z, s.place, inBlock)) {
        underPointer = id;
        underPointerZ = s.z;
      }
      return;
    }
    const auto overlap = area.intersected(firstCard).area();
    if (overlap == 0 || overlap < bestOverlap || (overlap == bestOverlap && s.z < bestZ)) return;
    if (isCoveredFrom(z, s.place, inBlock)) return;
    best = id;
    bestZ = s.z;
    bestOverlap = overlap;
  });
  return underPointer != kNoId ? underPointer : best;
}

}  // namespace kestrance::cards
