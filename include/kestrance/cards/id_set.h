// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "kestrance/cards/card_ids.h"

namespace kestrance::cards {

// A set of ids as bits, small enough to copy and combine freely.
class IdSet {
 public:
  void set(CardId id, bool in = true) noexcept {
    const auto [word, bit] = where(id);
    words_[word] = in ? words_[word] | bit : words_[word] & ~bit;
  }
  [[nodiscard]] bool contains(CardId id) const noexcept {
    const auto [word, bit] = where(id);
    return (words_[word] & bit) != 0;
  }
  void clear() noexcept { words_ = {}; }
  [[nodiscard]] IdSet without(const IdSet& other) const noexcept {
    IdSet result;
    for (std::size_t w = 0; w < kWords; ++w) result.words_[w] = words_[w] & ~other.words_[w];
    return result;
  }
  // Calls visit(id) for each id in the set, lowest first.
  template <class Visit>
  void forEach(const Visit& visit) const {
    for (std::size_t w = 0; w < kWords; ++w) {
      // Clearing the lowest set bit each round makes the loop run once per id held, not 64 times a
      // word.
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        visit(static_cast<CardId>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
      }
    }
  }

 private:
  static constexpr std::size_t kWords = (kIdSlots + 63) / 64;
  // The id is not checked: it must lie in 0 to kIdSlots - 1, as a negative one would wrap to a
  // huge index. Id 114 gives word 1, bit 50.
  static std::pair<std::size_t, std::uint64_t> where(CardId id) noexcept {
    const auto i = static_cast<std::size_t>(id);
    return {i / 64, std::uint64_t{1} << (i % 64)};
  }
  std::array<std::uint64_t, kWords> words_{};
};

}  // namespace kestrance::cards
