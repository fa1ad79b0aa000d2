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
using namespace Module1;

// Reads what the rule needs of the pressed card and the foundation's top, in the game's order.
FoundationClick readClick(std::int16_t foundation, bool movedAlready) {
  const std::int16_t top = board::topOf(foundation);
  FoundationClick click{};
  click.topSuit = CardEngine.GetCardSuit(top);
  click.cardSuit = CardEngine.GetCardSuit(CurrentCard);
  click.topValue = CardEngine.GetCardValue(top);
  click.cardValue = CardEngine.GetCardValue(CurrentCard);
  click.cardBlocked = CardEngine.GetCardIsBlocked(CurrentCard);
  click.cardFace = CardEngine.GetCardStatus(CurrentCard);
  click.foundationCount = PileCount(foundation);
  click.movedAlready = movedAlready;
  return click;
}

// Moves the pressed card onto the foundation. Returns false, moving nothing, when the card does
// not top its pile: the move takes a pile's top, which must be the card the rule tested.
bool moveToFoundation(std::int32_t hdc, std::int16_t foundation) {
  const std::int16_t source = CardEngine.GetUser3(CurrentCard);
  const std::int16_t destination = CardEngine.GetUser3(board::slotSymbolOf(foundation));
  if (board::topOf(source) != CurrentCard) return false;

  // The board records the move whole before the engine hears of it, so an engine failure
  // part-way never leaves the card in two piles or in none.
  const std::int16_t oldTop = board::topOf(destination);
  PileCount(source) = sub16(PileCount(source), 1);
  PileCount(destination) = add16(PileCount(destination), 1);
  const std::int16_t moved = Piles(source, PileCount(source) + 1);
  Piles(destination, PileCount(destination)) = moved;
  CardEngine.SetCardDisabled(oldTop, true);
  CardEngine.SetUser3(moved, destination);
  CardEngine.SetUser4(moved, PileCount(destination));
  CardEngine.RemoveCard(hdc, moved);
  const std::int16_t uncovered = board::topOf(source);
  CardEngine.SetCardDisabled(uncovered, false);
  CardEngine.SetCardIsBlocked(uncovered, false);
  const auto x = CardEngine.GetCardX(board::slotSymbolOf(foundation));
  const auto y = CardEngine.GetCardY(board::slotSymbolOf(foundation));
  CardEngine.DealCard(hdc, moved, x, y);
  return true;
}

}  // namespace

void DoubleClick(std::int32_t hdc) {
  // A gesture still under way ends first, its block laid back, as at a press: a card picked up
  // and then sent to a foundation would otherwise be dragged from there and returned to the
  // place it was picked up from, far from the foundation that records it.
  board::abandonGesture(hdc);
  bool moved = false;
  // Every foundation is tried, even after a move: the rule bars a second ace, and a card that has
  // just moved finds no foundation one below it.
  for (std::int16_t f = board::kFirstFoundation; f <= board::kLastFoundation; ++f) {
    if (!foundationTakesClicked(readClick(f, moved))) continue;
    if (!moveToFoundation(hdc, f)) return;
    moved = true;
    if (board::foundationsComplete()) CardEngine.WinSequence(hdc);
  }
}

}  // namespace kestrance::play
