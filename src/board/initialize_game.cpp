#include "board/gesture.h"
#include "board/module1.h"
#include "board/new_game.h"
#include "board/piles.h"
#include "kestrance/automation/creation.h"

namespace kestrance::board {

void InitializeGame() {
  using namespace Module1;
  // Created first: if the engine cannot be made, the board keeps what it had.
  CardEngine = engine::CardEngine(automation::createObject("QCard.Class1"));
  // The old engine, and any block it held, is gone: so is the gesture.
  clearGesture();
  Piles.redim(1, kPileTotal, 0, kDeckSize);
  PileCount.redim(1, kPileTotal);
  Deck.redim(1, kDeckSize);
  for (std::int16_t i = 1; i <= kDeckSize; ++i) Deck(i) = i;
}

}  // namespace kestrance::board
