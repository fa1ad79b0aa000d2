// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "compact_state.h"

namespace kestrance::solver::detail {

// The positions a search has seen, by their 128-bit identity: open addressing, doubled when
// three quarters full, 16 bytes a slot.
class TranspositionTable {
 public:
  TranspositionTable();

  // Adds the identity; false when it was there already.
  bool insert(Hash identity);
  // Takes the identity out again (its slot stays taken until the table grows).
  void erase(Hash identity);
  // Slots taken: the identities held, and those erased since the table last grew.
  [[nodiscard]] std::int64_t size() const { return size_; }
  [[nodiscard]] std::size_t bytes() const { return slots_.capacity() * sizeof(Hash); }

 private:
  void grow();

  std::vector<Hash> slots_;  // {0, 0} is a free slot, {0, 1} one whose identity was erased
  std::size_t mask_ = 0;
  std::int64_t size_ = 0;
};

}  // namespace kestrance::solver::detail
