// SPDX-License-Identifier: MIT
#include "kestrance/game/deal_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace kestrance::game {

namespace {

constexpr int kPasses = 10;

// Uniform single-precision values in [0, 1): 24 random bits, every value exactly representable,
// so 1 itself can never come out.
class UnitRandom {
 public:
  explicit UnitRandom(float seed) : engine_(bitsOf(seed)) {}
  float next() { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

 private:
  // The seed's bit pattern (std::bit_cast, which the WebAssembly toolchain's library lacks).
  static std::uint32_t bitsOf(float seed) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    return bits;
  }

  std::mt19937 engine_;
};

}  // namespace

DeckOrder orderedDeck() noexcept {
  DeckOrder deck{};
  for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = static_cast<std::int16_t>(i + 1);
  return deck;
}

void shuffleDeck(decltype(Board::Deck)& deck, std::int16_t nDeckSize, float secondsSinceMidnight) {
  UnitRandom random(secondsSinceMidnight);
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::int32_t j = 1; j <= nDeckSize; ++j) {
      const float r = random.next();
      // r has 24 significant bits and nDeckSize 16, so the double product is exact.
      const auto k = static_cast<std::int32_t>(std::floor(static_cast<double>(r) * nDeckSize)) + 1;
      // Both reads come before either write: an index out of bounds stops the shuffle with every
      // swap so far complete.
      const std::int16_t kept = deck(j);
      const std::int16_t other = deck(k);
      deck(j) = other;
      deck(k) = kept;
    }
  }
}

DeckOrder dealOrder(const DeckOrder& deck, float secondsSinceMidnight) {
  decltype(Board::Deck) shuffled;
  shuffled.redim(1, Board::kDeckSize);
  std::copy(deck.begin(), deck.end(), shuffled.entries().begin());
  shuffleDeck(shuffled, Board::kDeckSize, secondsSinceMidnight);
  DeckOrder result{};
  std::copy(shuffled.entries().begin(), shuffled.entries().end(), result.begin());
  return result;
}

}  // namespace kestrance::game
