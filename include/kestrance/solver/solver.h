// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestrance/solver/position.h"

// Decides whether a position with every card known can be won, by a depth-first search over
// positions with the stock and the waste seen as one ring of cards, each a move away.
namespace kestrance::solver {

struct Limits {
  // Distinct positions searched. The table holds 16 bytes a slot and doubles when three quarters
  // full: at 3,000,000 positions it has 4,194,304 slots (64 MB), 96 MB while it last doubled.
  std::int64_t states = 3'000'000;
  double seconds = 1.0;  // wall-clock time of the search
};

enum class Verdict : std::uint8_t {
  Winnable,    // steps holds a winning line
  Unwinnable,  // every position reachable was searched and none is won
  Undecided,   // a limit came first
};

struct Result {
  Verdict verdict = Verdict::Undecided;
  std::vector<Step> steps;  // for Winnable: from the position to the win
  std::int64_t states = 0;  // distinct positions searched
  double seconds = 0;
  std::size_t peakBytes = 0;  // the most memory the search held: its table and its stack
};

// Throws std::invalid_argument when validate(position) names a fault.
Result solve(const Position& position, const Limits& limits = {});

const char* verdictName(Verdict verdict);

}  // namespace kestrance::solver
