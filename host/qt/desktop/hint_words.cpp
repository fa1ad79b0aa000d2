// SPDX-License-Identifier: MIT
#include "desktop/hint_words.h"

#include <QCoreApplication>
#include <array>

#include "kestrance/game/contract.h"

namespace kestrance::desktop {

namespace {

// Turns cards, moves and solver steps into translated phrases for the player. moveWords and
// stepWords word the stock and turn-over cases themselves and hand card moves to moveOf, which
// names the card through cardWords and reads the destination from the board. That board must
// therefore be the one before the move is made.
QString tr(const char* text) { return QCoreApplication::translate("HintWords", text); }

}  // namespace

QString cardWords(game::CardId id) {
  if (!game::isCard(id)) return tr("a card");
  static const std::array<const char*, 13> kRanks{"ace",  "two",   "three", "four", "five",
                                                  "six",  "seven", "eight", "nine", "ten",
                                                  "jack", "queen", "king"};
  // The contract's suits 0 to 3, as game::cardText's C D H S.
  static const std::array<const char*, 4> kSuits{"clubs", "diamonds", "hearts", "spades"};
  // Card values start at 1 and the names at index 0: a jack, value 11, takes entry 10.
  return tr("the %1 of %2")
      .arg(tr(kRanks.at(static_cast<std::size_t>(game::cardValue(id) - 1))),
           tr(kSuits.at(static_cast<std::size_t>(game::cardSuit(id)))));
}

namespace {

// The foundation test comes first, so an empty foundation isn't called an empty column; the count
// test then keeps topOf to piles that have a card.
QString moveOf(const game::Board& board, game::CardId card, std::int16_t to) {
  const QString words = cardWords(card);
  if (game::isFoundation(to)) return tr("Move %1 to its foundation").arg(words);
  if (board.PileCount(to) == 0) return tr("Move %1 to the empty column %2").arg(words).arg(to);
  return tr("Move %1 onto %2").arg(words, cardWords(game::topOf(board, to)));
}

}  // namespace

QString moveWords(const game::Board& board, const game::Move& move) {
  switch (move.kind) {
    case game::MoveKind::Turn:
      return tr("Turn over the card on column %1").arg(move.from);
    case game::MoveKind::Deal:
      return tr("Deal a card from the stock");
    case game::MoveKind::Recycle:
      return tr("Turn the waste back onto the stock");
    case game::MoveKind::Block:
    case game::MoveKind::ToFoundation:
      break;
  }
  // Positions in a pile count from 1: moving 3 cards off a pile of 7 gives 7 - 3 + 1 = 5, the
  // lowest card that moves, and that card names the whole block.
  const auto bottom = static_cast<std::int16_t>(board.PileCount(move.from) - move.count + 1);
  return moveOf(board, board.Piles(move.from, bottom), move.to);
}

QString stepWords(const game::Board& board, const solver::Step& step) {
  switch (step.kind) {
    case solver::StepKind::Draw:
      return tr("Deal a card from the stock");
    case solver::StepKind::Recycle:
      return tr("Turn the waste back onto the stock");
    case solver::StepKind::Turn:
      return tr("Turn over the card on column %1").arg(step.from);
    case solver::StepKind::Move:
      break;
  }
  return moveOf(board, static_cast<game::CardId>(step.card), static_cast<std::int16_t>(step.to));
}

}  // namespace kestrance::desktop
