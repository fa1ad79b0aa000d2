// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "kestrance/solver/solver.h"

namespace kestrance::cli {

// What `kestrance solve` was asked to solve: a clock value, a numbered deal or a deck order.
struct SolveRequest {
  std::optional<double> clock;
  std::optional<int> deal;
  std::string deck;  // 52 card ids, Deck(1) first, separated by spaces or commas
  bool json = false;
  bool search = false;  // a numbered deal: search even when the shipped table knows its verdict
  solver::Limits limits;
};

// Solves the one deal and writes the verdict, the moves, the states and the time; returns the
// exit status: 0 for a verdict, 1 when undecided, 2 for a bad request (said on errors).
int solveOne(const SolveRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace kestrance::cli
