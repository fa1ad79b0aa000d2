// SPDX-License-Identifier: MIT
#pragma once

#include "cli/table_sight.h"
#include "kestrance/solver/position.h"

namespace kestrance::cli {

// The table as the solver reads it, every card known: each pile's cards in order, and how many
// of each column's bottom cards lie face down.
solver::Position positionOf(const TableSight& sight);

}  // namespace kestrance::cli
