// SPDX-License-Identifier: MIT
#include "common/foundation_move.h"

namespace kestrance::hostkit {

// Takes the first foundation move out of the pile from the board's legal moves; a board without
// storage is turned away before they are worked out.
std::optional<game::Move> foundationMoveFrom(const game::Board& board, std::int16_t pile) {
  if (!board.PileCount.hasStorage()) return std::nullopt;
  for (const game::Move& move : game::legalMoves(board)) {
    if (move.kind == game::MoveKind::ToFoundation && move.from == pile) return move;
  }
  return std::nullopt;
}

}  // namespace kestrance::hostkit
