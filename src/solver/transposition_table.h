// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "compact_state.h"

namespace kestrance::solver::detail {

// The positions a search has seen, by their 128-bit identity, in at most a given number of
// bytes: open addressing, doubled when three quarters full while the doubled table (and the old
// one, held while it is copied) fits in the budget. Once it no longer fits, the least recently
// used third of the positions is let go, never one that is pinned: the search pins the positions
// on its path, so that it can never go round a cycle, and a position let go is only searched
// again if it comes up again. 20 bytes a slot: the identity and its last use.
class TranspositionTable {
 public:
  enum class Added : std::uint8_t { New, Seen, Full };

  explicit TranspositionTable(std::size_t mostBytes);

  // Adds the identity, pinned. Seen when it was there already (it then counts as used now);
  // Full when every slot the budget allows holds a pinned position.
  Added insert(Hash identity);
  // The position is no longer on the search's path: it may be let go.
  void unpin(Hash identity);
  // Takes the identity out again.
  void erase(Hash identity);

  [[nodiscard]] std::int64_t size() const { return size_; }
  [[nodiscard]] std::int64_t evicted() const { return evicted_; }
  [[nodiscard]] std::size_t bytes() const { return bytesOf(slots_.size()); }
  // The most it held at once, the old table while it doubled included.
  [[nodiscard]] std::size_t peakBytes() const { return peakBytes_; }
  static constexpr std::size_t bytesOf(std::size_t slots) {
    return slots * (sizeof(Hash) + sizeof(std::uint32_t));
  }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};
  [[nodiscard]] std::size_t find(const Hash& identity) const;
  void removeAt(std::size_t slot);
  void grow();
  void evictLeastRecentlyUsed();

  std::vector<Hash> slots_;          // {0, 0} is a free slot; a stored identity has a != 0
  std::vector<std::uint32_t> uses_;  // by slot: bit 31 pinned, the rest the clock at its last use
  std::size_t mask_ = 0;
  std::size_t mostBytes_;
  std::size_t peakBytes_ = 0;
  std::int64_t size_ = 0;
  std::int64_t evicted_ = 0;
  std::uint32_t clock_ = 0;  // counts uses, modulo 2^31
};

}  // namespace kestrance::solver::detail
