// SPDX-License-Identifier: MIT
#include "play/transfer.h"

#include "board/piles.h"
#include "board/told.h"
#include "kestrance/automation/conversions.h"

namespace kestrance::play {

void transferTop(board::Apartment& a, std::int32_t hdc, std::int16_t source,
                 std::int16_t destination, std::int16_t landing, Transfer kind,
                 std::int16_t xOffset) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  // The board records the move whole before the engine hears of it, so an engine failure
  // part-way never leaves the card in two piles or in none.
  const std::int16_t oldTop = game::topOf(b, destination);
  const std::int16_t moved = game::moveTopCard(b, source, destination);
  CardEngine.SetCardDisabled(oldTop, true);
  CardEngine.SetUser3(moved, destination);
  CardEngine.SetUser4(moved, b.PileCount(destination));
  CardEngine.RemoveCard(hdc, moved);
  const std::int16_t uncovered = game::topOf(b, source);
  CardEngine.SetCardDisabled(uncovered, false);
  if (kind == Transfer::ToFoundation) {
    CardEngine.SetCardIsBlocked(uncovered, false);
  } else {
    board::setCardStatus(a, moved, true);
  }
  const std::int16_t place = board::slotSymbolOf(landing);
  const auto x = CardEngine.GetCardX(place);
  const auto y = CardEngine.GetCardY(place);
  board::dealCard(a, hdc, moved, xOffset == 0 ? x : automation::addOffset(x, xOffset), y);
}

}  // namespace kestrance::play
