// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "compact_state.h"
#include "kestrance/solver/position.h"

namespace kestrance::solver::detail {

// A move of the search. A talon card is played wherever it lies in the stock or the waste: the
// draws and the recycle that bring it to the waste's top are written out only for a solution.
enum class MacroKind : std::uint8_t {
  Turn,            // column a's face-down top
  ColumnToHome,    // column a's top to its foundation
  TalonToHome,     // talon card a to its foundation
  TalonToColumn,   // talon card a onto column b
  ColumnToColumn,  // column a's cards from index b up onto column c
  HomeToColumn,    // the top of suit a's foundation onto column b
};

struct MacroMove {
  MacroKind kind = MacroKind::Turn;
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  std::uint8_t c = 0;
};

// The player's steps for a line of search moves from the position it started at.
std::vector<Step> expandLine(const Position& start, const Talon& talon,
                             const std::vector<MacroMove>& line);

}  // namespace kestrance::solver::detail
