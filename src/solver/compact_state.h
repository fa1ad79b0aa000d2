// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/game/safe_home.h"
#include "kestrance/solver/position.h"

// The search's own position: a few hundred bytes, copied rather than undone. Columns keep the
// game's order (they are never permuted), the foundations are counts by suit, and the stock and
// the waste are one ring: the talon, its cards in dealing order with a bit for each card still
// there. With one card dealt at a time and no limit on recycling, every talon card can be
// brought to the waste's top, so a position's identity ignores where the dealing stands.
namespace kestrance::solver::detail {

inline constexpr int kColumnCapacity = 24;
inline constexpr int kTalonCapacity = 32;

struct Column {
  std::uint8_t size = 0;
  std::uint8_t down = 0;  // the bottom `down` cards lie face down
  std::array<std::uint8_t, kColumnCapacity> cards{};

  [[nodiscard]] std::uint8_t top() const { return cards[size - 1u]; }
};

struct Hash {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
};

struct CompactState {
  std::array<Column, kColumnCount> columns{};
  std::array<Hash, kColumnCount> columnHash{};  // of each column's contents, kept up to date
  std::array<std::uint8_t, 4> foundation{};     // cards on the foundations, by suit
  std::uint32_t talon = 0;                      // bit i: the talon's card i is still there
};

// The talon's cards in dealing order: the waste bottom first, then the stock from its top.
struct Talon {
  std::array<std::uint8_t, kTalonCapacity> cards{};
  int size = 0;
};

constexpr int suitOfId(unsigned card) { return static_cast<int>((card - 1) / 13); }
constexpr int valueOfId(unsigned card) { return static_cast<int>((card - 1) % 13 + 1); }
constexpr bool redId(unsigned card) { return suitOfId(card) == 1 || suitOfId(card) == 2; }

// The game's rule for a card that may go home at once (kestrance/game/safe_home.h), on the
// search's foundation counts; whether the card fits there is asked apart.
inline bool safeHome(const CompactState& state, unsigned card) {
  return game::safeOnFoundation(state.foundation, static_cast<int>(card));
}

void rehashColumn(CompactState& state, int column);
// The identity of a position: the columns in any order, the talon's remaining cards and the
// foundations. 128 bits: two positions that differ share it with a chance of about 2^-100 in
// the largest search.
Hash identityOf(const CompactState& state);

// The state of a position and its talon; the position must have passed validate().
CompactState compactOf(const Position& position, Talon& talon);

}  // namespace kestrance::solver::detail
