// SPDX-License-Identifier: MIT
#include "hint.h"

#include <stdexcept>

#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/notation.h"
#include "kestrance/solver/solver.h"

namespace kestrance::web {

namespace {

// A hint comes while the player waits: a second of search at most, and a table of a few tens of
// megabytes in the page's memory.
constexpr solver::Limits kHintLimits{2'000'000, 1.0};

const char* kindName(game::MoveKind kind) {
  switch (kind) {
    case game::MoveKind::Turn:
      return "turn";
    case game::MoveKind::Deal:
      return "deal";
    case game::MoveKind::Recycle:
      return "recycle";
    case game::MoveKind::Block:
      return "block";
    case game::MoveKind::ToFoundation:
      break;
  }
  return "toFoundation";
}

bool isWon(const game::Board& board) {
  for (std::int16_t pile = 10; pile <= 13; ++pile) {
    if (board.PileCount(pile) != 13) return false;
  }
  return true;
}

}  // namespace

std::string hintJson(const game::Board& board) {
  if (isWon(board)) return R"({"verdict":"won"})";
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
         R"(","move":{"kind":")" + kindName(move.kind) + R"(","from":)" +
         std::to_string(move.from) + R"(,"to":)" + std::to_string(move.to) + R"(,"count":)" +
         std::to_string(move.count) + "}}";
}

}  // namespace kestrance::web
