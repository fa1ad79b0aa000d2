// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "cli/solve_census.h"

namespace kestrance::cli {

// Writes the two-bit verdict table (kestrance/solver/verdict_table.h) of a census's records:
// every numbered deal they hold, the others undecided. Throws CensusError when a record is not
// a numbered deal or the file cannot be written.
void writeVerdictTable(const std::vector<DealRecord>& records, const std::string& path);

}  // namespace kestrance::cli
