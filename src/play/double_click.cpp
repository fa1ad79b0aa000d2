// SPDX-License-Identifier: MIT
#include "board/gesture.h"
#include "board/piles.h"
#include "kestrance/game/rules.h"
#include "play/gestures.h"
#include "play/moves.h"
#include "play/transfer.h"

namespace kestrance::play {

using game::FoundationClick;
using game::foundationTakesClicked;

namespace {

// Reads what the rule needs of the pressed card and the foundation's top, in the game's order.
FoundationClick readClick(board::Apartment& a, std::int16_t foundation, bool movedAlready) {
  const game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t top = game::topOf(b, foundation);
  FoundationClick click{};
  click.topSuit = CardEngine.GetCardSuit(top);
  click.cardSuit = CardEngine.GetCardSuit(b.CurrentCard);
  click.topValue = CardEngine.GetCardValue(top);
  click.cardValue = CardEngine.GetCardValue(b.CurrentCard);
  click.cardBlocked = CardEngine.GetCardIsBlocked(b.CurrentCard);
  click.cardFace = CardEngine.GetCardStatus(b.CurrentCard);
  click.foundationCount = b.PileCount(foundation);
  click.movedAlready = movedAlready;
  return click;
}

// Moves the pressed card onto the foundation. Returns false, moving nothing, when the card does
// not top its pile: the move takes a pile's top, which must be the card the rule tested.
bool moveToFoundation(board::Apartment& a, std::int32_t hdc, std::int16_t foundation) {
  const std::int16_t source = a.CardEngine.GetUser3(a.board.CurrentCard);
  const std::int16_t destination = a.CardEngine.GetUser3(board::slotSymbolOf(foundation));
  if (game::topOf(a.board, source) != a.board.CurrentCard) return false;
  transferTop(a, hdc, source, destination, foundation, Transfer::ToFoundation);
  const bool turned = turnBaredTop(a, hdc, source);
  report(a, game::Move::toFoundation(source, destination), turned);
  return true;
}

}  // namespace

void sendCurrentToFoundation(board::Apartment& a, std::int32_t hdc) {
  bool moved = false;
  // Every foundation is tried, even after a move: the rule bars a second ace, and a card that has
  // just moved finds no foundation one below it.
  for (std::int16_t f = board::kFirstFoundation; f <= board::kLastFoundation; ++f) {
    if (!foundationTakesClicked(readClick(a, f, moved))) continue;
    if (!moveToFoundation(a, hdc, f)) return;
    moved = true;
    if (game::foundationsComplete(a.board)) {
      a.CardEngine.WinSequence(hdc);
      a.observers.tellWon(a.board);
    }
  }
}

void doubleClick(board::Apartment& a, std::int32_t hdc) {
  // A gesture still under way ends first, its block laid back, as at a press: a card picked up
  // and then sent to a foundation would otherwise be dragged from there and returned to the
  // place it was picked up from, far from the foundation that records it.
  board::abandonGesture(a, hdc);
  sendCurrentToFoundation(a, hdc);
}

}  // namespace kestrance::play
