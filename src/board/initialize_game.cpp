// SPDX-License-Identifier: MIT
#include "board/gesture.h"
#include "board/new_game.h"
#include "board/piles.h"
#include "kestrance/automation/creation.h"

namespace kestrance::board {

void InitializeGame(Apartment& a) {
  // Created first: if the engine cannot be made, the board keeps what it had.
  a.CardEngine = engine::CardEngine(automation::createObject("QCard.Class1"));
  game::Board& b = a.board;
  // The old engine, and any block it held, is gone: so are the gesture and the pressed card.
  clearGesture(b);
  b.forgetFacesAndPlaces();
  b.CurrentCard = 0;
  b.Piles.redim(1, kPileTotal, 0, kDeckSize);
  b.PileCount.redim(1, kPileTotal);
  b.Deck.redim(1, kDeckSize);
  for (std::int16_t i = 1; i <= kDeckSize; ++i) b.Deck(i) = i;
}

}  // namespace kestrance::board
