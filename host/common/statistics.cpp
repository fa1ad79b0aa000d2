// SPDX-License-Identifier: MIT
#include "common/statistics.h"

#include <algorithm>

namespace kestrance::hostkit {

void Statistics::recordWin(double seconds, std::int64_t moves) noexcept {
  ++played;
  ++won;
  ++currentStreak;
  bestStreak = std::max(bestStreak, currentStreak);
  bestSeconds = bestSeconds ? std::min(*bestSeconds, seconds) : seconds;
  fewestMoves = fewestMoves ? std::min(*fewestMoves, moves) : moves;
}

void Statistics::recordLoss() noexcept {
  ++played;
  currentStreak = 0;
}

}  // namespace kestrance::hostkit
