// SPDX-License-Identifier: MIT
#include "desktop/hint_words.h"

#include <QCoreApplication>
#include <array>

#include "kestrance/game/contract.h"

namespace kestrance::desktop {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("HintWords", text); }

}  // namespace

QString cardWords(game::CardId id) {
  if (!game::isCard(id)) return tr("a card");
  static const std::array<const char*, 13> kRanks{"ace",  "two",   "three", "four", "five",
                                                  "six",  "seven", "eight", "nine", "ten",
                                                  "jack", "queen", "king"};
  // The contract's suits 0 to 3, as game::cardText's C D H S.
  static const std::array<const char*, 4> kSuits{"clubs", "diamonds", "hearts", "spades"};
  return tr("the %1 of %2")
      .arg(tr(kRanks.at(static_cast<std::size_t>(game::cardValue(id) - 1))),
           tr(kSuits.at(static_cast<std::size_t>(game::cardSuit(id)))));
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
  const QString card = cardWords(static_cast<game::CardId>(step.card));
  const auto to = static_cast<std::int16_t>(step.to);
  if (game::isFoundation(to)) return tr("Move %1 to its foundation").arg(card);
  if (board.PileCount(to) == 0) return tr("Move %1 to the empty column %2").arg(card).arg(to);
  return tr("Move %1 onto %2").arg(card, cardWords(game::topOf(board, to)));
}

}  // namespace kestrance::desktop
