// SPDX-License-Identifier: MIT
#include "auto_finish.h"

#include "kestrance/game/contract.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/solver.h"

namespace kestrance::web {

namespace {
// With every card face up the line is found at once; the limits only bound a board gone wrong.
constexpr solver::Limits kFinishLimits{3'000'000, 1.0};
}  // namespace

bool readyToFinish(const game::Board& board) {
  if (!board.PileCount.hasStorage() || game::foundationsComplete(board)) return false;
  if (board.PileCount(game::kStock) > 0) return false;
  for (std::int16_t k = game::kFirstColumn; k <= game::kLastColumn; ++k) {
    for (std::int16_t i = 1; i <= board.PileCount(k); ++i) {
      if (!board.faceUp(board.Piles(k, i))) return false;
    }
  }
  return true;
}

std::optional<game::Move> finishingMove(const game::Board& board) {
  const solver::Position position = solver::positionOf(board);
  const solver::Result result = solver::solve(position, kFinishLimits);
  if (result.verdict != solver::Verdict::Winnable || result.steps.empty()) return std::nullopt;
  return solver::gameMoveOf(position, result.steps.front());
}

}  // namespace kestrance::web
