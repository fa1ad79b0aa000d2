// SPDX-License-Identifier: MIT
#include "kestrance/solver/verdict_table.h"

#include <stdexcept>
#include <string>

namespace kestrance::solver {

namespace {

// Stores one verdict per deal number in two bits, four deals to a byte, and reads them back. A
// deal d sits in byte d / 4 at bit 2 * (d % 4), so deal 6 is bits 4 and 5 of byte 1. Packing and
// single lookup share this range check, which refuses a negative deal or one past the last byte
// before the table is indexed.
void checkDeal(int deal, std::size_t tableBytes) {
  if (deal < 0 || static_cast<std::size_t>(deal) / 4 >= tableBytes) {
    throw std::invalid_argument("the verdict table holds no deal " + std::to_string(deal));
  }
}

}  // namespace

std::vector<std::uint8_t> packVerdicts(const std::vector<std::pair<int, Verdict>>& verdicts) {
  std::vector<std::uint8_t> table(kVerdictTableBytes, 0);
  for (const auto& [deal, verdict] : verdicts) {
    checkDeal(deal, table.size());
    const int code = verdict == Verdict::Winnable ? 1 : verdict == Verdict::Unwinnable ? 2 : 0;
    auto& byte = table[static_cast<std::size_t>(deal) / 4];
    const int shift = 2 * (deal % 4);
    // Clears the deal's two bits before setting them, so a deal listed twice ends with its last
    // verdict and its three neighbours in the byte keep theirs.
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (code << shift));
  }
  return table;
}

Verdict verdictIn(std::span<const std::uint8_t> table, int deal) {
  checkDeal(deal, table.size());
  switch ((table[static_cast<std::size_t>(deal) / 4] >> (2 * (deal % 4))) & 3) {
    case 0:
      return Verdict::Undecided;
    case 1:
      return Verdict::Winnable;
    case 2:
      return Verdict::Unwinnable;
    // Two bits can also hold 3, which packVerdicts does not write, so a table containing it is
    // rejected here.
    default:
      throw std::invalid_argument("the verdict table's code for deal " + std::to_string(deal) +
                                  " names no verdict");
  }
}

std::optional<int> winnableDealIn(std::span<const std::uint8_t> table, std::uint32_t pick) {
  const auto isWinnable = [&](int deal) {
    return ((table[static_cast<std::size_t>(deal) / 4] >> (2 * (deal % 4))) & 3) == 1;
  };
  const int deals = static_cast<int>(table.size() * 4);
  std::uint32_t count = 0;
  for (int deal = 0; deal < deals; ++deal) count += isWinnable(deal) ? 1 : 0;
  // An empty count must leave before the modulo below, which would divide by zero.
  if (count == 0) return std::nullopt;
  std::uint32_t left = pick % count;
  // Needs no upper bound because left starts below count, so a match is certain. With deals 3, 8
  // and 9 winnable, pick 7 gives left 1 and returns deal 8.
  for (int deal = 0;; ++deal) {
    if (isWinnable(deal) && left-- == 0) return deal;
  }
}

}  // namespace kestrance::solver
