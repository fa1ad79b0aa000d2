// SPDX-License-Identifier: MIT
#include "board/gesture.h"
#include "board/new_game.h"
#include "board/piles.h"
#include "board/told.h"
#include "kestrance/game/dealt_board.h"
#include "kestrance/game/table_layout.h"
#include "kestrance/platform/host_services.h"

namespace kestrance::board {

namespace {

using game::kFirstStockIndex;

void dealColumn(Apartment& a, std::int32_t hdc, std::int16_t k, float gap) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const float x = game::columnX(k, gap);
  const std::int16_t symbol = slotSymbolOf(k);
  dealSymbol(a, hdc, symbol, kColumnPicture, x, game::kColumnTop);
  CardEngine.SetUser3(symbol, k);
  CardEngine.SetUser4(symbol, 0);
  b.Piles(k, 0) = symbol;

  // Column k takes the deck indices after those of columns 1 to k - 1; only its last card is
  // face up and enabled.
  const std::int16_t first = game::firstDeckIndexOf(k);
  const std::int16_t last = game::lastDeckIndexOf(k);
  for (std::int16_t i = first; i <= last; ++i) {
    const std::int16_t n = static_cast<std::int16_t>(i - first + 1);
    const std::int16_t c = b.Deck(i);
    const bool faceUp = i == last;
    CardEngine.SetCardDisabled(c, !faceUp);
    setCardStatus(a, c, faceUp);
    dealCard(a, hdc, c, x,
             static_cast<std::int16_t>(game::kColumnTop + game::kColumnStep * (n - 1)));
    CardEngine.SetUser3(c, k);
    CardEngine.SetUser4(c, n);
    b.Piles(k, n) = c;
  }
  b.PileCount(k) = k;
}

void dealStock(Apartment& a, std::int32_t hdc, float gap) {
  game::Board& b = a.board;
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t symbol = slotSymbolOf(kStock);
  dealSymbol(a, hdc, symbol, kStockPicture, gap - 2.0f, game::kStockSymbolY);
  CardEngine.SetUser3(symbol, kStock);
  CardEngine.SetUser4(symbol, 0);
  b.Piles(kStock, 0) = symbol;

  // The bottom card covers the slot symbol, the second lies 2 pixels right and down of it, all
  // others 4: the stock shows at most three steps.
  for (std::int16_t i = kFirstStockIndex; i <= kDeckSize; ++i) {
    const std::int16_t n = static_cast<std::int16_t>(i - (kFirstStockIndex - 1));
    const std::int16_t c = b.Deck(i);
    setCardStatus(a, c, false);
    const int d = i == kFirstStockIndex ? 2 : i == kFirstStockIndex + 1 ? 0 : -2;
    // Only the top card stays enabled.
    if (i < kDeckSize) CardEngine.SetCardDisabled(c, true);
    dealCard(a, hdc, c, gap - static_cast<float>(d), static_cast<std::int16_t>(game::kTopRowY - d));
    CardEngine.SetUser3(c, kStock);
    CardEngine.SetUser4(c, n);
    b.Piles(kStock, n) = c;
  }
  b.PileCount(kStock) = kDeckSize - (kFirstStockIndex - 1);
}

// The waste lies over column 2 and the foundations over columns 4 to 7; they start empty.
void dealEmptyPile(Apartment& a, std::int32_t hdc, std::int16_t pile, std::int16_t overColumn,
                   float gap) {
  engine::CardEngine& CardEngine = a.CardEngine;
  const std::int16_t symbol = slotSymbolOf(pile);
  CardEngine.SetCardDisabled(symbol, false);
  CardEngine.SetCardIsBlocked(symbol, false);
  dealSymbol(a, hdc, symbol, kEmptyPilePicture, game::columnX(overColumn, gap), game::kTopRowY);
  CardEngine.SetUser3(symbol, pile);
  CardEngine.SetUser4(symbol, 0);
  a.board.Piles(pile, 0) = symbol;
  a.board.PileCount(pile) = 0;
}

// Lays out the thirteen piles from the deck as it stands and the screen width.
void layOut(Apartment& a, std::int32_t hdc) {
  const float gap = game::gapFor(platform::hostServices()->screenWidthTwips());
  for (std::int16_t k = kFirstColumn; k <= kLastColumn; ++k) dealColumn(a, hdc, k, gap);
  dealStock(a, hdc, gap);
  dealEmptyPile(a, hdc, kWaste, 2, gap);
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    dealEmptyPile(a, hdc, f, static_cast<std::int16_t>(f - 6), gap);
  }
}

// A new table ends the gesture under way, so the next move or release acts on the new table
// only, and forgets the card pressed on the old one, so a double-click before the next press
// moves nothing.
void beginNewTable(Apartment& a, std::int32_t hdc) {
  abandonGesture(a, hdc);
  a.board.CurrentCard = 0;
  a.CardEngine.SetDefaultValues();
}

}  // namespace

void Deal(Apartment& a, std::int32_t hdc) {
  beginNewTable(a, hdc);
  game::startGameRecord(a.board, a.rules);
  Shuffle(a.board, kDeckSize);
  layOut(a, hdc);
}

void dealDeck(Apartment& a, std::int32_t hdc, const game::DeckOrder& deck,
              const game::Rules& rules) {
  beginNewTable(a, hdc);
  game::startGameRecord(a.board, rules);
  for (std::int16_t i = 1; i <= kDeckSize; ++i) {
    a.board.Deck(i) = deck[static_cast<std::size_t>(i - 1)];
  }
  layOut(a, hdc);
}

}  // namespace kestrance::board
