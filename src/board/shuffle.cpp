#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "board/module1.h"
#include "board/new_game.h"
#include "kestrance/platform/host_services.h"

namespace kestrance::board {

namespace {

constexpr int kPasses = 10;

// Uniform single-precision values in [0, 1): 24 random bits, every value exactly representable,
// so 1 itself can never come out.
class UnitRandom {
 public:
  explicit UnitRandom(float seed) : engine_(std::bit_cast<std::uint32_t>(seed)) {}
  float next() { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 engine_;
};

}  // namespace

void Shuffle(std::int16_t nDeckSize) {
  using Module1::Deck;
  UnitRandom random(platform::hostServices().secondsSinceMidnight());
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::int32_t j = 1; j <= nDeckSize; ++j) {
      const float r = random.next();
      // r has 24 significant bits and nDeckSize 16, so the double product is exact.
      const auto k = static_cast<std::int32_t>(std::floor(static_cast<double>(r) * nDeckSize)) + 1;
      // Both reads come before either write: an index out of bounds stops the shuffle with every
      // swap so far complete.
      const std::int16_t kept = Deck(j);
      const std::int16_t other = Deck(k);
      Deck(j) = other;
      Deck(k) = kept;
    }
  }
}

}  // namespace kestrance::board
