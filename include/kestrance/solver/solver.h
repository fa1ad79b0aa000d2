// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kestrance/solver/position.h"

// Decides whether a position with every card known can be won, by a depth-first search over
// positions with the stock and the waste seen as one ring of cards, each a move away.
namespace kestrance::solver {

// The least memory a search may be given: its first table and a short stack.
inline constexpr std::size_t kLeastBytes = std::size_t{1} << 20;

struct Limits {
  // Positions entered (a position let go from the table and met again counts again).
  std::int64_t states = 3'000'000;
  double seconds = 1.0;  // wall-clock time of the search
  // The most memory the search holds: three quarters for its table (20 bytes a slot, doubled
  // while it and its copy fit, then the least recently used positions let go), a quarter for its
  // stack (about 1 KB a move deep). At 1 GiB the table stops at 16,777,216 slots (320 MiB).
  std::size_t bytes = std::size_t{1} << 30;
  // When set, another thread may store true here to end the search at its next look at the
  // clock (within about a thousand positions): the verdict is then Undecided.
  const std::atomic<bool>* stop = nullptr;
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
  std::int64_t evicted = 0;   // positions let go from the table to stay within Limits::bytes
};

// Throws std::invalid_argument when validate(position) names a fault, or for less memory than
// kLeastBytes.
Result solve(const Position& position, const Limits& limits = {});

const char* verdictName(Verdict verdict);

}  // namespace kestrance::solver
