#include "board/gesture.h"
#include "board/module1.h"
#include "board/pile_ops.h"
#include "board/piles.h"
#include "kestrance/automation/conversions.h"
#include "play/gestures.h"
#include "play/rules.h"

namespace kestrance::play {

namespace {

using automation::add16;
using automation::sub16;
using automation::toInt16;
using namespace Module1;

constexpr std::int16_t kBlockStep = 16;  // a block put on a card lies this far below it

// Puts the block down at (x, y) and records it on the destination, card by card, from DragCards;
// the source pile's new top (or its slot symbol) becomes available again.
void moveBlock(std::int32_t hdc, std::int16_t source, std::int16_t destination, std::int16_t x,
               std::int16_t y) {
  CardEngine.ReturnBlockDrag(hdc, DragCards, DragCount, x, y);
  // The board records the whole block before the engine hears of it card by card: an engine
  // failure part-way then leaves no card in two piles or in none.
  const std::int16_t below = PileCount(destination);
  for (std::int32_t k = 0; k < DragCount; ++k) {
    PileCount(source) = sub16(PileCount(source), 1);
    PileCount(destination) = add16(PileCount(destination), 1);
    Piles(destination, PileCount(destination)) = DragCards(k);
  }
  for (std::int32_t k = 0; k < DragCount; ++k) {
    const std::int16_t card = DragCards(k);
    CardEngine.SetUser3(card, destination);
    CardEngine.SetUser4(card, static_cast<std::int16_t>(below + k + 1));
  }
  const std::int16_t top = board::topOf(source);
  CardEngine.SetCardIsBlocked(top, false);
  CardEngine.SetCardDisabled(top, false);
}

// The rules judge the block against the drop target alone, so a target must top its pile: a block
// put on a covered card, or an ace on the slot symbol of a foundation that holds cards, would be
// recorded on the pile's top, out of order. A block dropped back on its own pile is no move
// either: recording it would write the whole block to one place of the pile.
bool isMove(std::int16_t source, std::int16_t destination, std::int16_t target) {
  return source != destination && target == board::topOf(destination);
}

// Returns true when the block was placed on the column.
bool dropOnColumn(std::int32_t hdc, std::int16_t target, std::int16_t destination) {
  const std::int16_t source = CardEngine.GetUser3(CurrentCard);
  ColumnDrop drop{};
  drop.destinationCount = PileCount(destination);
  drop.targetValue = CardEngine.GetCardValue(target);
  drop.targetColor = CardEngine.GetCardColor(target);
  drop.pressedColor = CardEngine.GetCardColor(CurrentCard);
  drop.pressedValue = CardEngine.GetCardValue(CurrentCard);
  if (!isMove(source, destination, target) || !columnAccepts(drop)) return false;

  CardEngine.SetCardIsBlocked(target, true);
  const std::int16_t x = toInt16(CardEngine.GetCardX(target));
  std::int16_t y = toInt16(CardEngine.GetCardY(target));
  // A king lands on an empty column's slot symbol and takes its place.
  if (drop.pressedValue != kKing) y = add16(y, kBlockStep);
  moveBlock(hdc, source, destination, x, y);
  return true;
}

bool dropOnFoundation(std::int32_t hdc, std::int16_t target, std::int16_t destination) {
  const std::int16_t source = CardEngine.GetUser3(CurrentCard);
  FoundationDrop drop{};
  drop.targetPosition = CardEngine.GetUser4(target);
  drop.targetSuit = CardEngine.GetCardSuit(target);
  drop.pressedValue = CardEngine.GetCardValue(CurrentCard);
  drop.pressedSuit = CardEngine.GetCardSuit(CurrentCard);
  drop.targetValue = CardEngine.GetCardValue(target);
  drop.blockSize = DragCount;
  if (!isMove(source, destination, target) || !foundationAccepts(drop)) return false;

  CardEngine.SetCardIsBlocked(target, true);
  const std::int16_t x = toInt16(CardEngine.GetCardX(target));
  const std::int16_t y = toInt16(CardEngine.GetCardY(target));
  moveBlock(hdc, source, destination, x, y);
  if (board::foundationsComplete()) CardEngine.WinSequence(hdc);
  return true;
}

void dropDragged(std::int32_t hdc, float& X, float& Y) {
  if (PickedUp != automation::kFalse && Dragging != automation::kFalse) {
    const std::int16_t target = CardEngine.EndBlockDrag(hdc, DragCards, DragCount, X, Y);
    const std::int16_t destination = CardEngine.GetUser3(target);
    bool placed = false;
    if (board::isColumn(destination)) {
      placed = dropOnColumn(hdc, target, destination);
    } else if (board::isFoundation(destination)) {
      placed = dropOnFoundation(hdc, target, destination);
    }
    // No pile under the block, the stock, the waste, or a move the rules refuse: it goes back.
    if (!placed) CardEngine.ReturnBlockDrag(hdc, DragCards, DragCount, SourceX, SourceY);
  }
}

}  // namespace

void Drop(std::int32_t hdc, float& X, float& Y) {
  // Every release ends the gesture, one that fails part-way too: a block left in hand would be
  // dragged by every later move with no button held.
  try {
    dropDragged(hdc, X, Y);
  } catch (...) {
    board::clearGesture();
    throw;
  }
  board::clearGesture();
}

}  // namespace kestrance::play
