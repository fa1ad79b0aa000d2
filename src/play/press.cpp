// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>

#include "board/gesture.h"
#include "board/pile_ops.h"
#include "board/piles.h"
#include "board/told.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/platform/host_services.h"
#include "play/gestures.h"
#include "play/moves.h"
#include "play/transfer.h"

namespace kestrance::play {

namespace {

using board::kStock;
using board::kWaste;
using board::slotSymbolOf;

// Shows the busy pointer for its lifetime, and restores the default one even when the recycle
// fails part-way, so a failed call never leaves the host's pointer busy.
// The host that showed the busy pointer restores it, even one replaced in the meantime.
class BusyPointer {
 public:
  BusyPointer() : services_(platform::hostServices()) { services_->showBusyPointer(); }
  ~BusyPointer() { services_->showDefaultPointer(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  std::shared_ptr<platform::HostServices> services_;
};

}  // namespace

namespace {

// Turns a card face up where it lies, drawn anew.
void turnCard(board::Apartment& a, std::int32_t hdc, std::int16_t card) {
  engine::CardEngine& CardEngine = a.CardEngine;
  CardEngine.RemoveCard(hdc, card);
  board::setCardStatus(a, card, true);
  const auto x = CardEngine.GetCardX(card);
  const auto y = CardEngine.GetCardY(card);
  board::dealCard(a, hdc, card, x, y);
}

// Draw three's fan: the waste's top two cards (the last deal may have fanned them) lie on the
// waste's place again, bottom first, so the cards to come fan out over them.
void squareWasteFan(board::Apartment& a, std::int32_t hdc) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t wasteSymbol = slotSymbolOf(kWaste);
  const std::int16_t shown = std::min<std::int16_t>(b.PileCount(kWaste), 2);
  for (std::int16_t k = static_cast<std::int16_t>(shown - 1); k >= 0; --k) {
    const std::int16_t card = b.Piles(kWaste, b.PileCount(kWaste) - k);
    CardEngine.RemoveCard(hdc, card);
    const auto x = CardEngine.GetCardX(wasteSymbol);
    const auto y = CardEngine.GetCardY(wasteSymbol);
    board::dealCard(a, hdc, card, x, y);
  }
}

}  // namespace

void turnCurrent(board::Apartment& a, std::int32_t hdc, std::int16_t column) {
  turnCard(a, hdc, a.board.CurrentCard);
  report(a, game::Move::turn(column));
}

bool turnBaredTop(board::Apartment& a, std::int32_t hdc, std::int16_t pile) {
  const game::Board& b = a.board;
  if (!b.rules.turnAutomatically || !board::isColumn(pile) || b.PileCount(pile) == 0) return false;
  const std::int16_t top = game::topOf(b, pile);
  if (b.faceUp(top)) return false;
  turnCard(a, hdc, top);
  return true;
}

// Only the top of each pile is enabled, so the card that moves keeps its own flag.
void dealCurrentToWaste(board::Apartment& a, std::int32_t hdc) {
  game::Board& b = a.board;
  if (b.rules.drawCount == 1) {
    transferTop(a, hdc, kStock, kWaste, kWaste, Transfer::ToWaste);
    report(a, game::Move::deal());
    return;
  }
  squareWasteFan(a, hdc);
  const std::int16_t cards = std::min(b.rules.drawCount, b.PileCount(kStock));
  for (std::int16_t k = 0; k < cards; ++k) {
    transferTop(a, hdc, kStock, kWaste, kWaste, Transfer::ToWaste,
                static_cast<std::int16_t>(game::kWasteFanStep * k));
  }
  report(a, game::Move::deal(cards));
}

// The waste's top becomes the stock's bottom, so the stock deals again in the order it dealt
// before.
void recycleWaste(board::Apartment& a, std::int32_t hdc) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t wasteSymbol = slotSymbolOf(kWaste);
  const std::int16_t stockSymbol = slotSymbolOf(kStock);
  const std::int16_t cards = b.PileCount(kWaste);
  {
    // Every waste card lies on the waste's place: one picture covers them all.
    const auto x = CardEngine.GetCardX(wasteSymbol);
    const auto y = CardEngine.GetCardY(wasteSymbol);
    CardEngine.DrawSymbol(hdc, board::kEmptyPilePicture, x, y);
  }
  const BusyPointer busy;
  while (b.PileCount(kWaste) != 0) {
    // Each card is recorded whole on the board before the engine hears of it.
    const std::int16_t oldStockTop = game::topOf(b, kStock);
    const std::int16_t c = game::moveTopCard(b, kWaste, kStock);
    CardEngine.SetCardDisabled(oldStockTop, true);
    CardEngine.SetUser3(c, kStock);
    CardEngine.SetUser4(c, b.PileCount(kStock));
    CardEngine.SetCardDisabled(game::topOf(b, kWaste), false);
    board::setCardStatus(a, c, false);
    const std::int16_t d = game::stockOffsetOf(b.PileCount(kStock));
    const auto x = automation::addOffset(CardEngine.GetCardX(stockSymbol), d);
    const auto y = automation::addOffset(CardEngine.GetCardY(stockSymbol), d);
    board::dealCard(a, hdc, c, x, y);
  }
  // Turning back an empty waste moves nothing.
  if (cards > 0) report(a, game::Move::recycle(cards));
}

void pickUpCurrent(board::Apartment& a) {
  game::Board& b = a.board;
  b.SourceX = automation::toInt16(a.CardEngine.GetCardX(b.CurrentCard));
  b.SourceY = automation::toInt16(a.CardEngine.GetCardY(b.CurrentCard));
  b.PickedUp = automation::kTrue;
}

void press(board::Apartment& a, std::int32_t hdc, float& X, float& Y) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  // A press while a gesture is under way (a second button, or a release the host never saw) ends
  // that gesture first, its block laid back where it was picked up, and then acts as any press.
  // Ignoring it would leave the player in a drag that no button holds; acting on it without
  // ending the old one would graft a new CurrentCard onto the old block.
  board::abandonGesture(a, hdc);
  b.CurrentCard = CardEngine.InitDrag(hdc, X, Y);
  const std::int16_t p = CardEngine.GetUser3(b.CurrentCard);
  const std::int16_t n = CardEngine.GetUser4(b.CurrentCard);
  const std::int16_t face = CardEngine.GetCardStatus(b.CurrentCard);

  if (p <= board::kLastColumn) {
    if (n < 1) return;
    if (face == automation::kTrue) {
      pickUpCurrent(a);
    } else {
      turnCurrent(a, hdc, p);
    }
  } else if (p == kStock) {
    if (n >= 1) {
      // Only the stock's top deals, and only where the board has it there too.
      if (board::topsPileAt(b, kStock, n, b.CurrentCard)) dealCurrentToWaste(a, hdc);
    } else if (b.PileCount(kStock) == 0 && game::mayRecycle(b.rules, b.recycles)) {
      // The stock's slot symbol shows only once its cards are gone; a press that reaches it
      // while cards remain recycles nothing, or the stock's cards would be buried under the
      // waste's. Once the rules' redeals are used up, it does nothing.
      recycleWaste(a, hdc);
    }
  } else if (board::topsPileAt(b, p, n, b.CurrentCard)) {
    // Only the top of the waste or a foundation comes off: a covered card would carry the cards
    // on it as a block, and a refused drop would fan them out over the pile's place.
    pickUpCurrent(a);
  }
}

}  // namespace kestrance::play
