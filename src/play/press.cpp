#include "board/gesture.h"
#include "board/module1.h"
#include "board/pile_ops.h"
#include "board/piles.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/platform/host_services.h"
#include "play/gestures.h"

namespace kestrance::play {

namespace {

using automation::add16;
using automation::sub16;
using automation::toInt16;
using board::kStock;
using board::kWaste;
using board::slotSymbolOf;
using namespace Module1;

// Turns a face-down column card face up where it lies.
void turn(std::int32_t hdc) {
  CardEngine.RemoveCard(hdc, CurrentCard);
  CardEngine.SetCardStatus(CurrentCard, true);
  const auto x = CardEngine.GetCardX(CurrentCard);
  const auto y = CardEngine.GetCardY(CurrentCard);
  CardEngine.DealCard(hdc, CurrentCard, x, y);
}

// Deals the stock's top card (the pressed one, at position n) face up onto the waste. Only the
// top of each pile is enabled, so the card that moves keeps its own flag.
// The board records the move whole before the engine hears of it, so an engine failure part-way
// never leaves a card in two piles or in none.
void dealToWaste(std::int32_t hdc, std::int16_t n) {
  const std::int16_t oldWasteTop = board::topOf(kWaste);
  PileCount(kStock) = sub16(PileCount(kStock), 1);
  PileCount(kWaste) = add16(PileCount(kWaste), 1);
  Piles(kWaste, PileCount(kWaste)) = Piles(kStock, n);
  CardEngine.SetCardDisabled(oldWasteTop, true);
  CardEngine.SetUser3(CurrentCard, kWaste);
  CardEngine.SetUser4(CurrentCard, PileCount(kWaste));
  CardEngine.RemoveCard(hdc, CurrentCard);
  CardEngine.SetCardDisabled(board::topOf(kStock), false);
  CardEngine.SetCardStatus(CurrentCard, true);
  const auto x = CardEngine.GetCardX(slotSymbolOf(kWaste));
  const auto y = CardEngine.GetCardY(slotSymbolOf(kWaste));
  CardEngine.DealCard(hdc, CurrentCard, x, y);
}

// Shows the busy pointer for its lifetime, and restores the default one even when the recycle
// fails part-way, so a failed call never leaves the host's pointer busy.
class BusyPointer {
 public:
  BusyPointer() { platform::hostServices().showBusyPointer(); }
  ~BusyPointer() { platform::hostServices().showDefaultPointer(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// The stock's offset from its slot symbol for the card at a position: it shows at most three steps.
std::int16_t stockOffset(std::int16_t position) {
  if (position == 1) return 0;
  return position == 2 ? std::int16_t{2} : std::int16_t{4};
}

// Turns the whole waste back into the stock, face down: the waste's top becomes the stock's
// bottom, so the stock deals again in the order it dealt before.
void recycle(std::int32_t hdc) {
  const std::int16_t wasteSymbol = slotSymbolOf(kWaste);
  const std::int16_t stockSymbol = slotSymbolOf(kStock);
  {
    // Every waste card lies on the waste's place: one picture covers them all.
    const auto x = CardEngine.GetCardX(wasteSymbol);
    const auto y = CardEngine.GetCardY(wasteSymbol);
    CardEngine.DrawSymbol(hdc, board::kEmptyPilePicture, x, y);
  }
  const BusyPointer busy;
  while (PileCount(kWaste) != 0) {
    // Each card is recorded whole on the board before the engine hears of it.
    const std::int16_t oldStockTop = board::topOf(kStock);
    PileCount(kWaste) = sub16(PileCount(kWaste), 1);
    PileCount(kStock) = add16(PileCount(kStock), 1);
    const std::int16_t c = Piles(kWaste, PileCount(kWaste) + 1);
    Piles(kStock, PileCount(kStock)) = c;
    CardEngine.SetCardDisabled(oldStockTop, true);
    CardEngine.SetUser3(c, kStock);
    CardEngine.SetUser4(c, PileCount(kStock));
    CardEngine.SetCardDisabled(board::topOf(kWaste), false);
    CardEngine.SetCardStatus(c, false);
    const std::int16_t d = stockOffset(PileCount(kStock));
    const auto x = automation::addOffset(CardEngine.GetCardX(stockSymbol), d);
    const auto y = automation::addOffset(CardEngine.GetCardY(stockSymbol), d);
    CardEngine.DealCard(hdc, c, x, y);
  }
}

void pickUp() {
  SourceX = toInt16(CardEngine.GetCardX(CurrentCard));
  SourceY = toInt16(CardEngine.GetCardY(CurrentCard));
  PickedUp = automation::kTrue;
}

}  // namespace

void Press(std::int32_t hdc, float& X, float& Y) {
  // A press while a gesture is under way (a second button, or a release the host never saw) ends
  // that gesture first, its block laid back where it was picked up, and then acts as any press.
  // Ignoring it would leave the player in a drag that no button holds; acting on it without
  // ending the old one would graft a new CurrentCard onto the old block.
  board::abandonGesture(hdc);
  CurrentCard = CardEngine.InitDrag(hdc, X, Y);
  const std::int16_t p = CardEngine.GetUser3(CurrentCard);
  const std::int16_t n = CardEngine.GetUser4(CurrentCard);
  const std::int16_t face = CardEngine.GetCardStatus(CurrentCard);

  if (p <= board::kLastColumn) {
    if (n < 1) return;
    if (face == automation::kTrue) {
      pickUp();
    } else {
      turn(hdc);
    }
  } else if (p == kStock) {
    if (n >= 1) {
      // Only the stock's top deals, and only where the board has it there too.
      if (board::topsPileAt(kStock, n, CurrentCard)) dealToWaste(hdc, n);
    } else if (PileCount(kStock) == 0) {
      // The stock's slot symbol shows only once its cards are gone; a press that reaches it
      // while cards remain recycles nothing, or the stock's cards would be buried under the
      // waste's.
      recycle(hdc);
    }
  } else if (board::topsPileAt(p, n, CurrentCard)) {
    // Only the top of the waste or a foundation comes off: a covered card would carry the cards
    // on it as a block, and a refused drop would fan them out over the pile's place.
    pickUp();
  }
}

}  // namespace kestrance::play
