#include "board/gesture.h"
#include "board/module1.h"
#include "board/new_game.h"
#include "board/piles.h"
#include "board/table_layout.h"
#include "kestrance/platform/host_services.h"

namespace kestrance::board {

namespace {

constexpr std::int16_t kFirstStockIndex = 29;  // deck indices 29 to 52 go to the stock

void dealColumn(std::int32_t hdc, std::int16_t k, float gap) {
  using namespace Module1;
  const float x = columnX(k, gap);
  const std::int16_t symbol = slotSymbolOf(k);
  CardEngine.DealSymbol(hdc, symbol, kColumnPicture, x, kColumnTop);
  CardEngine.SetUser3(symbol, k);
  CardEngine.SetUser4(symbol, 0);
  Piles(k, 0) = symbol;

  // Column k takes the deck indices after those of columns 1 to k - 1; only its last card is
  // face up and enabled.
  const std::int16_t first = static_cast<std::int16_t>(k * (k - 1) / 2 + 1);
  const std::int16_t last = static_cast<std::int16_t>(k * (k + 1) / 2);
  for (std::int16_t i = first; i <= last; ++i) {
    const std::int16_t n = static_cast<std::int16_t>(i - first + 1);
    const std::int16_t c = Deck(i);
    const bool faceUp = i == last;
    CardEngine.SetCardDisabled(c, !faceUp);
    CardEngine.SetCardStatus(c, faceUp);
    CardEngine.DealCard(hdc, c, x, static_cast<std::int16_t>(kColumnTop + kColumnStep * (n - 1)));
    CardEngine.SetUser3(c, k);
    CardEngine.SetUser4(c, n);
    Piles(k, n) = c;
  }
  PileCount(k) = k;
}

void dealStock(std::int32_t hdc, float gap) {
  using namespace Module1;
  const std::int16_t symbol = slotSymbolOf(kStock);
  CardEngine.DealSymbol(hdc, symbol, kStockPicture, gap - 2.0f, kStockSymbolY);
  CardEngine.SetUser3(symbol, kStock);
  CardEngine.SetUser4(symbol, 0);
  Piles(kStock, 0) = symbol;

  // The bottom card covers the slot symbol, the second lies 2 pixels right and down of it, all
  // others 4: the stock shows at most three steps.
  for (std::int16_t i = kFirstStockIndex; i <= kDeckSize; ++i) {
    const std::int16_t n = static_cast<std::int16_t>(i - (kFirstStockIndex - 1));
    const std::int16_t c = Deck(i);
    CardEngine.SetCardStatus(c, false);
    const int d = i == kFirstStockIndex ? 2 : i == kFirstStockIndex + 1 ? 0 : -2;
    // Only the top card stays enabled.
    if (i < kDeckSize) CardEngine.SetCardDisabled(c, true);
    CardEngine.DealCard(hdc, c, gap - static_cast<float>(d),
                        static_cast<std::int16_t>(kTopRowY - d));
    CardEngine.SetUser3(c, kStock);
    CardEngine.SetUser4(c, n);
    Piles(kStock, n) = c;
  }
  PileCount(kStock) = kDeckSize - (kFirstStockIndex - 1);
}

// The waste lies over column 2 and the foundations over columns 4 to 7; they start empty.
void dealEmptyPile(std::int32_t hdc, std::int16_t pile, std::int16_t overColumn, float gap) {
  using namespace Module1;
  const std::int16_t symbol = slotSymbolOf(pile);
  CardEngine.SetCardDisabled(symbol, false);
  CardEngine.SetCardIsBlocked(symbol, false);
  CardEngine.DealSymbol(hdc, symbol, kEmptyPilePicture, columnX(overColumn, gap), kTopRowY);
  CardEngine.SetUser3(symbol, pile);
  CardEngine.SetUser4(symbol, 0);
  Piles(pile, 0) = symbol;
  PileCount(pile) = 0;
}

}  // namespace

void Deal(std::int32_t hdc) {
  // A new table ends the gesture under way: the next move or release acts on the new table only.
  abandonGesture(hdc);
  Module1::CardEngine.SetDefaultValues();
  Shuffle(kDeckSize);
  const float gap = gapFor(platform::hostServices().screenWidthTwips());
  for (std::int16_t k = kFirstColumn; k <= kLastColumn; ++k) dealColumn(hdc, k, gap);
  dealStock(hdc, gap);
  dealEmptyPile(hdc, kWaste, 2, gap);
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    dealEmptyPile(hdc, f, static_cast<std::int16_t>(f - 6), gap);
  }
}

}  // namespace kestrance::board
