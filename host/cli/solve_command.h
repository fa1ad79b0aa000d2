// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "kestrance/solver/solver.h"
#include "kestrance/solver/verdict_table.h"

namespace kestrance::cli {

// What `kestrance solve` was asked to solve: a clock value, a numbered deal or a deck order.
struct SolveRequest {
  std::optional<double> clock;
  std::optional<int> deal;
  std::string deck;  // 52 card ids, Deck(1) first, separated by spaces or commas
  bool json = false;
  bool search = false;  // a numbered deal: search instead of answering from the table
  std::span<const std::uint8_t> verdicts = solver::shippedVerdicts();  // a numbered deal's table
  solver::Limits limits;
};

// Solves the one deal and writes the verdict, the moves, the states and the time; returns the
// exit status: 0 for a verdict, 1 when undecided, 2 for a bad request (said on errors). A
// numbered deal is answered from the table of verdicts, undecided ones too, unless asked to
// search.
int solveOne(const SolveRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace kestrance::cli
