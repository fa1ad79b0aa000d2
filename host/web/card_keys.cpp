// SPDX-License-Identifier: MIT
#include "card_keys.h"

#include "kestrance/game/contract.h"

namespace kestrance::web {

KeyAction activate(const game::Board& board, std::int16_t focus, std::int16_t held) {
  if (!board.PileCount.hasStorage() || focus < 1 || focus > game::kPileTotal) return {};
  const game::MoveList legal = game::legalMoves(board);
  if (held != 0) {
    KeyAction put;
    // The strict comparison replaces the pick only with a longer block: counts 1, 3, 2 end at 3.
    // With no match the move stays empty, and held is 0 either way, so the card is let go.
    for (const game::Move& move : legal) {
      if (move.kind == game::MoveKind::Block && move.from == held && move.to == focus &&
          (!put.move || move.count > put.move->count)) {
        put.move = move;
      }
    }
    return put;
  }
  for (const game::Move& move : legal) {
    const bool here = move.from == focus &&
                      (move.kind == game::MoveKind::Turn || move.kind == game::MoveKind::Deal ||
                       move.kind == game::MoveKind::Recycle);
    if (here) return {move, 0};
  }
  // The count is tested first, so topOf is asked only about a pile that has cards.
  if (board.PileCount(focus) > 0 && board.faceUp(game::topOf(board, focus))) return {{}, focus};
  return {};
}

}  // namespace kestrance::web
