// SPDX-License-Identifier: MIT
#pragma once

#include <random>
#include <vector>

#include "kestrance/game/dealt_board.h"
#include "kestrance/game/move.h"

namespace kestrance::hostkit::testing {

// Up to count legal moves from the deal of the deck under the rules, chosen at random (turns
// first: a face-down top card is turned before anything else, as a player would).
inline std::vector<game::Move> randomLegalMoves(const game::DeckOrder& deck, int count,
                                                unsigned seed, const game::Rules& rules = {}) {
  std::mt19937 random(seed);
  game::Board board = game::dealtBoard(deck, rules);
  std::vector<game::Move> moves;
  for (int i = 0; i < count; ++i) {
    const game::MoveList legal = game::legalMoves(board);
    if (legal.empty()) break;
    game::Move move =
        legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
    if (legal[0].kind == game::MoveKind::Turn) move = legal[0];
    game::apply(board, move);
    moves.push_back(move);
  }
  return moves;
}

}  // namespace kestrance::hostkit::testing
