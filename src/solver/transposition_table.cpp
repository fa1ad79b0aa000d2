#include "transposition_table.h"

namespace kestrance::solver::detail {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;

bool isFree(const Hash& slot) { return slot.a == 0 && slot.b == 0; }

}  // namespace

TranspositionTable::TranspositionTable() : slots_(kFirstCapacity), mask_(kFirstCapacity - 1) {}

bool TranspositionTable::insert(Hash identity) {
  if (isFree(identity)) identity.a = 1;  // the free pattern names no position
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

void TranspositionTable::grow() {
  std::vector<Hash> old(slots_.size() * 2);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Hash& entry : old) {
    if (isFree(entry)) continue;
    std::size_t i = entry.b & mask_;
    while (!isFree(slots_[i])) i = (i + 1) & mask_;
    slots_[i] = entry;
  }
}

}  // namespace kestrance::solver::detail
