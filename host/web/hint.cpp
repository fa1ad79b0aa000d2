// SPDX-License-Identifier: MIT
#include "hint.h"

#include <stdexcept>

#include "common/move_names.h"
#include "common/solver_rules.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/notation.h"
#include "kestrance/solver/solver.h"

namespace kestrance::web {

namespace {

// The search runs in the page's worker, so the page plays on while it thinks (and a move ends
// it): up to ten seconds, and the solver's usual table of 64 MB.
constexpr solver::Limits kHintLimits{3'000'000, 10.0};

}  // namespace

std::string hintJson(const game::Board& board) {
  if (game::foundationsComplete(board)) return R"({"verdict":"won"})";
  // Under rules the solver does not search, a verdict could be wrong: none is given.
  if (hostkit::solverRefusal(board.rules)) return R"({"verdict":"undecided"})";
  const solver::Position position = solver::positionOf(board);
  solver::Result result;
  try {
    result = solver::solve(position, kHintLimits);
  } catch (const std::exception&) {
    // A board the solver cannot read (none dealt yet) has no hint.
    return R"({"verdict":"undecided"})";
  }
  if (result.verdict != solver::Verdict::Winnable || result.steps.empty()) {
    return std::string(R"({"verdict":")") + solver::verdictName(result.verdict) + "\"}";
  }
  const solver::Step& step = result.steps.front();
  const game::Move move = solver::gameMoveOf(position, step);
  return std::string(R"({"verdict":"winnable","text":")") + solver::stepText(step) +
         R"(","move":{"kind":")" + std::string(hostkit::nameOf(move.kind)) + R"(","from":)" +
         std::to_string(move.from) + R"(,"to":)" + std::to_string(move.to) + R"(,"count":)" +
         std::to_string(move.count) + "}}";
}

}  // namespace kestrance::web
