// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "kestrance/solver/position.h"

namespace kestrance::solver::testing {

// The plainest search there is, written apart from the solver to check it: every legal step of
// the game from every position, each position told apart exactly (the dealing included), until
// a won position or none is left. Empty when more than `mostPositions` are seen first.
std::optional<bool> winnableByExhaustion(const Position& start, std::int64_t mostPositions);

}  // namespace kestrance::solver::testing
