/*
 * Defines the process-wide board variables and resets them together.
 */
#include "board/module1.h"

namespace kestrance::Module1 {

engine::CardEngine CardEngine;
automation::Int16Array Deck;
automation::Int16Array2 Piles;
automation::Int16Array PileCount;
std::int16_t CurrentCard = 0;
std::int16_t SourceX = 0;
std::int16_t SourceY = 0;
std::int16_t PickedUp = 0;
automation::Int16Array DragCards;
std::int16_t DragCount = 0;
std::int16_t Dragging = 0;

void unload() {
  CardEngine = engine::CardEngine();
  Deck.erase();
  Piles.erase();
  PileCount.erase();
  CurrentCard = SourceX = SourceY = PickedUp = DragCount = Dragging = 0;
  // Erased rather than cut down with redim(0, 0), which would keep one entry.
  DragCards.erase();
}

}  // namespace kestrance::Module1
