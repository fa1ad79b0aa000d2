// SPDX-License-Identifier: MIT
#include "board/gesture.h"
#include "board/piles.h"
#include "board/told.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/game/rules.h"
#include "play/gestures.h"
#include "play/moves.h"

namespace kestrance::play {

using game::columnAccepts;
using game::ColumnDrop;
using game::foundationAccepts;
using game::FoundationDrop;
using game::kKing;

namespace {

using automation::add16;
using automation::sub16;
using automation::toInt16;

// Puts the block down at (x, y) and records it on the destination, card by card, from DragCards;
// the source pile's new top (or its slot symbol) becomes available again.
void moveBlock(board::Apartment& a, std::int32_t hdc, std::int16_t source, std::int16_t destination,
               std::int16_t x, std::int16_t y) {
  game::Board& b = a.board;
  board::returnBlockDrag(a, hdc, x, y);
  // The board records the whole block before the engine hears of it card by card: an engine
  // failure part-way then leaves no card in two piles or in none.
  const std::int16_t below = b.PileCount(destination);
  for (std::int32_t k = 0; k < b.DragCount; ++k) {
    b.PileCount(source) = sub16(b.PileCount(source), 1);
    b.PileCount(destination) = add16(b.PileCount(destination), 1);
    b.Piles(destination, b.PileCount(destination)) = b.DragCards(k);
  }
  for (std::int32_t k = 0; k < b.DragCount; ++k) {
    const std::int16_t card = b.DragCards(k);
    a.CardEngine.SetUser3(card, destination);
    a.CardEngine.SetUser4(card, static_cast<std::int16_t>(below + k + 1));
  }
  const std::int16_t top = game::topOf(b, source);
  a.CardEngine.SetCardIsBlocked(top, false);
  a.CardEngine.SetCardDisabled(top, false);
  const bool turned = turnBaredTop(a, hdc, source);
  report(a, game::Move::block(source, destination, b.DragCount), turned);
}

// The rules judge the block against the drop target alone, so a target must top its pile: a block
// put on a covered card, or an ace on the slot symbol of a foundation that holds cards, would be
// recorded on the pile's top, out of order. A block dropped back on its own pile is no move
// either: recording it would write the whole block to one place of the pile.
bool isMove(const game::Board& b, std::int16_t source, std::int16_t destination,
            std::int16_t target) {
  return source != destination && target == game::topOf(b, destination);
}

// Returns true when the block was placed on the column. The engine reads below (whose piles, then
// the target's and the pressed card's value and colour, in this order) reproduce the historic call
// order on purpose: hosts and the pinned call-sequence tests see exactly those calls.
bool dropOnColumn(board::Apartment& a, std::int32_t hdc, std::int16_t target,
                  std::int16_t destination) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t source = CardEngine.GetUser3(b.CurrentCard);
  ColumnDrop drop{};
  drop.destinationCount = b.PileCount(destination);
  drop.targetValue = CardEngine.GetCardValue(target);
  drop.targetColor = CardEngine.GetCardColor(target);
  // The face is the board's record of what the engine was told, so judging it asks the engine
  // nothing more: the drop's calls stay the historic ones.
  drop.targetFaceUp = b.faceUp(target);
  drop.pressedColor = CardEngine.GetCardColor(b.CurrentCard);
  drop.pressedValue = CardEngine.GetCardValue(b.CurrentCard);
  if (!isMove(b, source, destination, target) || !columnAccepts(drop)) return false;

  CardEngine.SetCardIsBlocked(target, true);
  const std::int16_t x = toInt16(CardEngine.GetCardX(target));
  std::int16_t y = toInt16(CardEngine.GetCardY(target));
  // A king lands on an empty column's slot symbol and takes its place.
  if (drop.pressedValue != kKing) y = add16(y, game::kBlockStep);
  moveBlock(a, hdc, source, destination, x, y);
  return true;
}

// As on a column, the reads keep the historic order.
bool dropOnFoundation(board::Apartment& a, std::int32_t hdc, std::int16_t target,
                      std::int16_t destination) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t source = CardEngine.GetUser3(b.CurrentCard);
  FoundationDrop drop{};
  drop.targetPosition = CardEngine.GetUser4(target);
  drop.targetSuit = CardEngine.GetCardSuit(target);
  drop.pressedValue = CardEngine.GetCardValue(b.CurrentCard);
  drop.pressedSuit = CardEngine.GetCardSuit(b.CurrentCard);
  drop.targetValue = CardEngine.GetCardValue(target);
  drop.blockSize = b.DragCount;
  if (!isMove(b, source, destination, target) || !foundationAccepts(drop)) return false;

  CardEngine.SetCardIsBlocked(target, true);
  const std::int16_t x = toInt16(CardEngine.GetCardX(target));
  const std::int16_t y = toInt16(CardEngine.GetCardY(target));
  moveBlock(a, hdc, source, destination, x, y);
  if (game::foundationsComplete(b)) {
    CardEngine.WinSequence(hdc);
    a.observers.tellWon(b);
  }
  return true;
}

}  // namespace

bool placeBlock(board::Apartment& a, std::int32_t hdc, std::int16_t target) {
  const std::int16_t destination = a.CardEngine.GetUser3(target);
  if (board::isColumn(destination)) return dropOnColumn(a, hdc, target, destination);
  if (board::isFoundation(destination)) return dropOnFoundation(a, hdc, target, destination);
  return false;
}

void placeOrReturn(board::Apartment& a, std::int32_t hdc, std::int16_t target) {
  // No pile under the block, the stock, the waste, or a move the rules refuse: it goes back.
  if (!placeBlock(a, hdc, target)) board::returnBlockDrag(a, hdc, a.board.SourceX, a.board.SourceY);
}

void drop(board::Apartment& a, std::int32_t hdc, float& X, float& Y) {
  game::Board& b = a.board;
  endingGesture(a, [&] {
    if (b.PickedUp != automation::kFalse && b.Dragging != automation::kFalse) {
      placeOrReturn(a, hdc, board::endBlockDrag(a, hdc, X, Y));
    }
  });
}

}  // namespace kestrance::play
