// SPDX-License-Identifier: MIT
#include "kestrance/cards/damage.h"

#include <cstdint>
#include <limits>

namespace kestrance::cards {

// Collects changed rectangles in a fixed-size list whose entries do not overlap: a new rectangle
// absorbs the stored ones it overlaps. When the list is full, it is joined to the entry whose area
// grows least. bounds folds the list into one rectangle.
void Damage::add(const Rect& rect) noexcept {
  if (rect.isEmpty()) return;
  Rect merged = rect;
  // Merging can make the grown rectangle overlap others, so sweep until nothing overlaps.
  bool grew = true;
  while (grew) {
    grew = false;
    for (std::size_t i = 0; i < count_; ++i) {
      if (rects_[i].overlaps(merged)) {
        merged = merged.united(rects_[i]);
        rects_[i] = rects_[--count_];
        grew = true;
        break;
      }
    }
  }
  if (count_ < kCapacity) {
    rects_[count_++] = merged;
    return;
  }
  std::size_t best = 0;
  std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < count_; ++i) {
    const auto growth = rects_[i].united(merged).area() - rects_[i].area();
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  merged = merged.united(rects_[best]);
  rects_[best] = rects_[--count_];
  // The joined rectangle may overlap other entries, so it is swept again. A slot was freed just
  // above, so this call ends at the append.
  add(merged);
}

void Damage::add(const Damage& other) noexcept {
  if (other.everything_) everything_ = true;
  for (const auto& r : other.rects()) add(r);
}

Rect Damage::bounds() const noexcept {
  Rect b;
  for (const auto& r : rects()) b = b.united(r);
  return b;
}

}  // namespace kestrance::cards
