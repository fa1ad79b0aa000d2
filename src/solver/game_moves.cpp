// SPDX-License-Identifier: MIT
#include "kestrance/solver/game_moves.h"

#include <stdexcept>

namespace kestrance::solver {

namespace {

// The board counts a pile's cards from 1 at the bottom; the vector keeps that order, so its back
// is the pile's top.
std::vector<Card> cardsOf(const game::Board& board, int pile) {
  std::vector<Card> cards;
  const auto p = static_cast<std::int16_t>(pile);
  for (std::int16_t i = 1; i <= board.PileCount(p); ++i) cards.push_back(board.Piles(p, i));
  return cards;
}

// Takes a column, the waste or a foundation by its game pile number; columns start at 1, hence the
// subtraction.
std::size_t sizeOf(const Position& position, int pile) {
  if (pile <= kColumnCount) return position.columns[static_cast<std::size_t>(pile - 1)].size();
  if (pile == kWastePile) return position.waste.size();
  return position.foundations[static_cast<std::size_t>(pile - kFirstFoundationPile)].size();
}

}  // namespace

Position positionOf(const game::Board& board) {
  Position position;
  for (int k = 1; k <= kColumnCount; ++k) {
    auto& column = position.columns[static_cast<std::size_t>(k - 1)];
    column = cardsOf(board, k);
    int down = 0;
    // Counts up from the bottom to the first face-up card. An empty column gives 0, and one with
    // no card turned gives its full size.
    while (down < static_cast<int>(column.size()) &&
           !board.faceUp(column[static_cast<std::size_t>(down)])) {
      ++down;
    }
    position.faceDown[static_cast<std::size_t>(k - 1)] = down;
  }
  position.stock = cardsOf(board, kStockPile);
  position.waste = cardsOf(board, kWastePile);
  for (int f = 0; f < kFoundationCount; ++f) {
    position.foundations[static_cast<std::size_t>(f)] = cardsOf(board, kFirstFoundationPile + f);
  }
  return position;
}

// Needs the position as it stood before the step, because the sizes of the recycled waste and of a
// moved block are read from it.
game::Move gameMoveOf(const Position& before, const Step& step) {
  const auto pile = [](int p) { return static_cast<std::int16_t>(p); };
  switch (step.kind) {
    case StepKind::Draw:
      return game::Move::deal();
    case StepKind::Recycle:
      return game::Move::recycle(static_cast<std::int16_t>(before.waste.size()));
    case StepKind::Turn:
      return game::Move::turn(pile(step.from));
    case StepKind::Move:
      break;
  }
  if (step.to >= kFirstFoundationPile)
    return game::Move::toFoundation(pile(step.from), pile(step.to));
  // A step names the block's lowest card, while the game's move wants a number of cards: from
  // position 5 in a column of 7, that is 7 - 5 + 1 = 3.
  const auto count = static_cast<std::int16_t>(sizeOf(before, step.from) -
                                               static_cast<std::size_t>(step.position) + 1);
  return game::Move::block(pile(step.from), pile(step.to), count);
}

// Takes the position by value and advances that copy, leaving the caller's untouched.
std::vector<game::Move> gameMovesOf(Position position, const std::vector<Step>& steps) {
  std::vector<game::Move> moves;
  moves.reserve(steps.size());
  for (const Step& step : steps) {
    // Translated before the step is applied: afterwards a recycled waste would already be empty
    // and a moved block gone from its column.
    moves.push_back(gameMoveOf(position, step));
    if (!applyStep(position, step)) throw std::invalid_argument("a step of the line is illegal");
  }
  return moves;
}

}  // namespace kestrance::solver
