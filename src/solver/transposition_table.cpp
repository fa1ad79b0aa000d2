// SPDX-License-Identifier: MIT
#include "transposition_table.h"

namespace kestrance::solver::detail {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;

bool isFree(const Hash& slot) { return slot.a == 0 && slot.b == 0; }
bool isErased(const Hash& slot) { return slot.a == 0 && slot.b == 1; }

// The two patterns with a = 0 name no position.
Hash stored(Hash identity) {
  if (identity.a == 0) identity.a = 1;
  return identity;
}

}  // namespace

TranspositionTable::TranspositionTable() : slots_(kFirstCapacity), mask_(kFirstCapacity - 1) {}

bool TranspositionTable::insert(Hash identity) {
  identity = stored(identity);
  if (static_cast<std::size_t>(size_ + 1) * 4 > slots_.size() * 3) grow();
  for (std::size_t i = identity.b & mask_;; i = (i + 1) & mask_) {
    Hash& slot = slots_[i];
    if (isFree(slot)) {
      slot = identity;
      ++size_;
      return true;
    }
    if (slot.a == identity.a && slot.b == identity.b) return false;
  }
}

void TranspositionTable::erase(Hash identity) {
  identity = stored(identity);
  for (std::size_t i = identity.b & mask_; !isFree(slots_[i]); i = (i + 1) & mask_) {
    if (slots_[i].a == identity.a && slots_[i].b == identity.b) {
      slots_[i] = {0, 1};
      return;
    }
  }
}

void TranspositionTable::grow() {
  std::vector<Hash> old(slots_.size() * 2);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  size_ = 0;
  for (const Hash& entry : old) {
    if (isFree(entry) || isErased(entry)) continue;
    std::size_t i = entry.b & mask_;
    while (!isFree(slots_[i])) i = (i + 1) & mask_;
    slots_[i] = entry;
    ++size_;
  }
}

}  // namespace kestrance::solver::detail
