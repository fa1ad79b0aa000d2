// SPDX-License-Identifier: MIT
#include "kestrance/game/scoring.h"

#include <algorithm>
#include <cstdint>

namespace kestrance::game {

namespace {

constexpr std::int32_t kVegasDealCost = 52;
constexpr std::int32_t kVegasCardHome = 5;

// Cards a move takes onto the foundations (negative when it takes them off).
std::int32_t cardsHome(const Move& move) noexcept {
  if (move.kind != MoveKind::Block && move.kind != MoveKind::ToFoundation) return 0;
  const bool from = isFoundation(move.from);
  const bool to = isFoundation(move.to);
  if (to && !from) return move.count;
  if (from && !to) return -move.count;
  return 0;
}

std::int32_t standardPoints(const Rules& rules, const Move& move) noexcept {
  switch (move.kind) {
    case MoveKind::Turn:
      return 5;
    case MoveKind::Deal:
      return 0;
    case MoveKind::Recycle:
      return rules.drawCount == 3 ? -20 : -100;
    case MoveKind::Block:
    case MoveKind::ToFoundation:
      break;
  }
  if (isFoundation(move.to)) return isFoundation(move.from) ? 0 : 10;
  if (isFoundation(move.from)) return -15;
  return move.from == kWaste ? 5 : 0;
}

}  // namespace

std::int32_t startingScore(const Rules& rules) noexcept {
  return rules.scoring == Scoring::Vegas ? -kVegasDealCost : 0;
}

std::int32_t pointsFor(const Rules& rules, const Move& move, bool turnedCard) noexcept {
  switch (rules.scoring) {
    case Scoring::None:
      return 0;
    case Scoring::Standard:
      // A card the automatic turn bares earns what a press on it would.
      return standardPoints(rules, move) + (turnedCard && move.kind != MoveKind::Turn ? 5 : 0);
    case Scoring::Vegas:
      // A card taken back off a foundation gives back what it earned, so no card earns twice.
      return kVegasCardHome * cardsHome(move);
  }
  return 0;
}

void addPoints(Board& board, const Move& move, bool turnedCard) noexcept {
  const std::int32_t score = board.score + pointsFor(board.rules, move, turnedCard);
  board.score = board.rules.scoring == Scoring::Standard ? std::max(score, 0) : score;
}

void countMove(Board& board, const Move& move, bool turnedCard) noexcept {
  // Saturates rather than overflows: no limit reaches that far, and an unlimited game reads none.
  if (move.kind == MoveKind::Recycle && board.recycles < INT16_MAX) ++board.recycles;
  addPoints(board, move, turnedCard);
}

std::int32_t timeBonus(const Rules& rules, double seconds) noexcept {
  if (rules.scoring != Scoring::Standard || !(seconds >= 30.0)) return 0;
  return static_cast<std::int32_t>(700000.0 / seconds);
}

}  // namespace kestrance::game
