#include "kestrance/solver/deals.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace kestrance::solver {

// The same generator and swaps as the game's Shuffle: mt19937 seeded with the bits of the
// single-precision clock, 24 random bits a draw, ten passes of swaps with a place drawn from the
// whole deck.
Deck shuffledDeck(const Deck& from, float seconds) {
  constexpr int kPasses = 10;
  constexpr int kSize = 52;
  Deck deck = from;
  std::mt19937 engine(std::bit_cast<std::uint32_t>(seconds));
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int j = 0; j < kSize; ++j) {
      const float r = static_cast<float>(engine() >> 8) * 0x1p-24f;
      const auto k = static_cast<std::size_t>(std::floor(static_cast<double>(r) * kSize));
      std::swap(deck[static_cast<std::size_t>(j)], deck[k]);
    }
  }
  return deck;
}

Deck orderedDeck() {
  Deck ordered{};
  for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i] = static_cast<Card>(i + 1);
  return ordered;
}

Deck numberedDeck(int n) { return shuffledDeck(orderedDeck(), static_cast<float>(n)); }

Position dealtPosition(const Deck& deck) {
  Position position;
  std::size_t next = 0;
  for (std::size_t k = 0; k < kColumnCount; ++k) {
    for (std::size_t n = 0; n <= k; ++n) position.columns[k].push_back(deck[next++]);
    position.faceDown[k] = static_cast<int>(k);
  }
  position.stock.assign(deck.begin() + static_cast<std::ptrdiff_t>(next), deck.end());
  return position;
}

}  // namespace kestrance::solver
