// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "kestrance/solver/solver.h"

// The verdicts of the numbered deals 0 to 86,399 in two bits a deal (21,600 bytes): deal n in
// byte n / 4, bits 2 (n % 4) and up; 0 undecided, 1 winnable, 2 unwinnable. The table shipped
// with the game is made by a census (`kestrance solve-merge ... --verdicts FILE`, see
// docs/solver.md) and never edited by hand; a deal its census did not decide reads undecided.
namespace kestrance::solver {

inline constexpr int kNumberedDeals = 86'400;
inline constexpr std::size_t kVerdictTableBytes = kNumberedDeals / 4;

// The table of the given verdicts by deal; deals not given are undecided. Throws
// std::invalid_argument for a deal outside 0 to 86,399.
std::vector<std::uint8_t> packVerdicts(const std::vector<std::pair<int, Verdict>>& verdicts);

// Deal n's verdict in a table; throws std::invalid_argument for a deal outside the table or a
// code that names no verdict.
Verdict verdictIn(std::span<const std::uint8_t> table, int deal);

// The winnable deal a number picks from a table: the (pick mod W)-th of its W winnable deals in
// deal order, so a uniformly random pick is a uniformly random winnable deal; nothing when the
// table holds no winnable deal.
std::optional<int> winnableDealIn(std::span<const std::uint8_t> table, std::uint32_t pick);

// The table shipped with the game.
std::span<const std::uint8_t> shippedVerdicts();

}  // namespace kestrance::solver
