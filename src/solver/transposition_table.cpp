// SPDX-License-Identifier: MIT
#include "transposition_table.h"

#include <algorithm>

namespace kestrance::solver::detail {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;
constexpr std::uint32_t kPinned = 1u << 31;
constexpr std::uint32_t kClockMask = kPinned - 1;
constexpr std::size_t kSampleSize = 4096;  // last uses sampled to find the oldest third

bool isFree(const Hash& slot) { return slot.a == 0 && slot.b == 0; }

// The pattern {0, 0} names no position.
Hash stored(Hash identity) {
  if (identity.a == 0) identity.a = 1;
  return identity;
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t mostBytes)
    : slots_(kFirstCapacity),
      uses_(kFirstCapacity),
      mask_(kFirstCapacity - 1),
      mostBytes_(mostBytes),
      peakBytes_(bytesOf(kFirstCapacity)) {}

std::size_t TranspositionTable::find(const Hash& identity) const {
  for (std::size_t i = identity.b & mask_; !isFree(slots_[i]); i = (i + 1) & mask_) {
    if (slots_[i].a == identity.a && slots_[i].b == identity.b) return i;
  }
  return kNone;
}

TranspositionTable::Added TranspositionTable::insert(Hash identity) {
  identity = stored(identity);
  clock_ = (clock_ + 1) & kClockMask;
  if (const std::size_t at = find(identity); at != kNone) {
    uses_[at] = (uses_[at] & kPinned) | clock_;
    return Added::Seen;
  }
  if (static_cast<std::size_t>(size_ + 1) * 4 > slots_.size() * 3) {
    // Doubling holds the old table and the new one, three times the old, at once.
    if (bytesOf(slots_.size()) * 3 <= mostBytes_) {
      grow();
    } else {
      evictLeastRecentlyUsed();
      if (static_cast<std::size_t>(size_ + 1) * 4 > slots_.size() * 3) return Added::Full;
    }
  }
  std::size_t i = identity.b & mask_;
  while (!isFree(slots_[i])) i = (i + 1) & mask_;
  slots_[i] = identity;
  uses_[i] = kPinned | clock_;
  ++size_;
  return Added::New;
}

void TranspositionTable::unpin(Hash identity) {
  if (const std::size_t at = find(stored(identity)); at != kNone) uses_[at] = clock_;
}

void TranspositionTable::erase(Hash identity) {
  if (const std::size_t at = find(stored(identity)); at != kNone) removeAt(at);
}

// Empties the slot and moves later entries of its run back, so that every entry stays reachable
// from its home slot with no marks left behind.
void TranspositionTable::removeAt(std::size_t slot) {
  std::size_t hole = slot;
  for (std::size_t j = (hole + 1) & mask_; !isFree(slots_[j]); j = (j + 1) & mask_) {
    const std::size_t home = slots_[j].b & mask_;
    // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
    const bool homeBetween = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
    if (homeBetween) continue;
    slots_[hole] = slots_[j];
    uses_[hole] = uses_[j];
    hole = j;
  }
  slots_[hole] = Hash{};
  uses_[hole] = 0;
  --size_;
}

void TranspositionTable::grow() {
  std::vector<Hash> old(slots_.size() * 2);
  std::vector<std::uint32_t> oldUses(slots_.size() * 2);
  old.swap(slots_);
  oldUses.swap(uses_);
  peakBytes_ = std::max(peakBytes_, bytesOf(old.size()) + bytesOf(slots_.size()));
  mask_ = slots_.size() - 1;
  for (std::size_t k = 0; k < old.size(); ++k) {
    if (isFree(old[k])) continue;
    std::size_t i = old[k].b & mask_;
    while (!isFree(slots_[i])) i = (i + 1) & mask_;
    slots_[i] = old[k];
    uses_[i] = oldUses[k];
  }
}

void TranspositionTable::evictLeastRecentlyUsed() {
  const auto age = [this](std::size_t i) { return (clock_ - uses_[i]) & kClockMask; };
  const auto evictable = [this](std::size_t i) {
    return !isFree(slots_[i]) && (uses_[i] & kPinned) == 0;
  };
  // The age beyond which the oldest third of the positions that may go lie, from a sample.
  std::vector<std::uint32_t> ages;
  ages.reserve(kSampleSize);
  const std::size_t stride = std::max<std::size_t>(1, slots_.size() / kSampleSize);
  for (std::size_t i = 0; i < slots_.size(); i += stride) {
    if (evictable(i)) ages.push_back(age(i));
  }
  if (ages.empty()) return;
  const auto third = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 3);
  std::nth_element(ages.begin(), third, ages.end(), std::greater<>());
  const std::uint32_t oldest = *third;
  for (std::size_t i = 0; i < slots_.size();) {
    if (evictable(i) && age(i) >= oldest) {
      removeAt(i);  // a later entry may have moved into slot i: look at it again
      ++evicted_;
    } else {
      ++i;
    }
  }
}

}  // namespace kestrance::solver::detail
