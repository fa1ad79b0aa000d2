// SPDX-License-Identifier: MIT
#include "compact_state.h"

#include <array>

namespace kestrance::solver::detail {

namespace {

// Each xor-shift and each multiplication by an odd constant can be reversed, so two different
// inputs never mix to the same value.
constexpr std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// Random keys for a card at a height in a column, and for the number of face-down cards.
struct Keys {
  // Cards count from 1 to 52, so 53 entries let a card index its key directly; entry 0 is drawn
  // but never used.
  std::array<std::array<Hash, 53>, kColumnCapacity> card{};
  // One entry more than the capacity, because the count of face-down cards runs from 0 up to a
  // full column.
  std::array<Hash, kColumnCapacity + 1> down{};

  constexpr Keys() {
    std::uint64_t seed = 0x6b65737472616e63ULL;
    const auto next = [&seed] {
      seed += 0x9e3779b97f4a7c15ULL;
      return mix(seed);
    };
    for (auto& height : card) {
      for (auto& key : height) key = {next(), next()};
    }
    for (auto& key : down) key = {next(), next()};
  }
};

constexpr Keys kKeys;

}  // namespace

// Builds the hash anew from the column's contents. Call it after any change to size, down or
// cards: identityOf reads only the stored hash. The key depends on height as well as card, so the
// same cards in another order hash differently.
void rehashColumn(CompactState& state, int column) {
  const Column& c = state.columns[static_cast<std::size_t>(column)];
  Hash h = kKeys.down[c.down];
  for (std::size_t i = 0; i < c.size; ++i) {
    h.a ^= kKeys.card[i][c.cards[i]].a;
    h.b ^= kKeys.card[i][c.cards[i]].b;
  }
  state.columnHash[static_cast<std::size_t>(column)] = h;
}

Hash identityOf(const CompactState& state) {
  // A sum of mixed column keys does not depend on the columns' order.
  Hash sum;
  // Added rather than xored: two empty columns have equal hashes, and xor would cancel such a pair
  // out.
  for (const Hash& h : state.columnHash) {
    sum.a += mix(h.a);
    sum.b += mix(h.b ^ 0x5bd1e9955bd1e995ULL);
  }
  std::uint64_t foundations = 0;
  // Four bits hold a count of 0 to 13, so counts 1, 0, 0, 2 pack to 0x1002. Shifted above the
  // talon's 32 bits, they never overlap it.
  for (const std::uint8_t f : state.foundation) foundations = foundations << 4 | f;
  const std::uint64_t rest = foundations << 32 | state.talon;
  sum.a += mix(rest ^ 0x2545f4914f6cdd1dULL);
  sum.b += mix(rest + 0x9e3779b97f4a7c15ULL);
  return sum;
}

CompactState compactOf(const Position& position, Talon& talon) {
  CompactState state;
  for (std::size_t k = 0; k < kColumnCount; ++k) {
    Column& column = state.columns[k];
    column.size = static_cast<std::uint8_t>(position.columns[k].size());
    column.down = static_cast<std::uint8_t>(position.faceDown[k]);
    for (std::size_t i = 0; i < column.size; ++i) {
      column.cards[i] = static_cast<std::uint8_t>(position.columns[k][i]);
    }
    rehashColumn(state, static_cast<int>(k));
  }
  for (const auto& pile : position.foundations) {
    if (!pile.empty())
      state.foundation[static_cast<std::size_t>(suitOf(pile[0]))] =
          static_cast<std::uint8_t>(pile.size());
  }
  talon.size = 0;
  for (const Card card : position.waste)
    talon.cards[static_cast<std::size_t>(talon.size++)] = static_cast<std::uint8_t>(card);
  // The stock's top is its last card, hence the reverse walk: waste 5, 9 and stock 3, 7 give the
  // ring 5, 9, 7, 3.
  for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it) {
    talon.cards[static_cast<std::size_t>(talon.size++)] = static_cast<std::uint8_t>(*it);
  }
  // Shifting a 32-bit value by 32 is undefined, so a full talon gets its mask apart; three cards
  // give binary 111.
  state.talon = talon.size == 32 ? ~0u : (1u << talon.size) - 1u;
  return state;
}

}  // namespace kestrance::solver::detail
