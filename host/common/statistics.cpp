// SPDX-License-Identifier: MIT
#include "common/statistics.h"

#include <algorithm>
#include <limits>

namespace kestrance::hostkit {

namespace {

// Updates the record in place for one finished game, passing each increment through a helper that
// leaves a full count unchanged.
void countOne(std::int64_t& count) noexcept {
  if (count < std::numeric_limits<std::int64_t>::max()) ++count;
}

}  // namespace

void Statistics::recordWin(double seconds, std::int64_t moves) noexcept {
  countOne(played);
  countOne(won);
  countOne(currentStreak);
  // Needs the streak already counted: a fourth win in a row lifts a best of 3 to 4.
  bestStreak = std::max(bestStreak, currentStreak);
  bestSeconds = bestSeconds ? std::min(*bestSeconds, seconds) : seconds;
  fewestMoves = fewestMoves ? std::min(*fewestMoves, moves) : moves;
}

void Statistics::recordLoss() noexcept {
  countOne(played);
  currentStreak = 0;
}

}  // namespace kestrance::hostkit
