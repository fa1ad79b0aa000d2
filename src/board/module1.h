#pragma once

#include <cstdint>

#include "engine/card_engine.h"
#include "kestrance/automation/array.h"

// The board: the game's own record of the table and of the gesture in progress. Module-level, so
// there is one per process, shared by every GamePlay object. Every variable keeps the name hosts
// and tools know it by. Flags hold -1 for true and 0 for false.
namespace kestrance::Module1 {

extern engine::CardEngine CardEngine;
extern automation::Int16Array Deck;       // 1 to 52: card ids in deal order
extern automation::Int16Array2 Piles;     // pile 1 to 13, position 0 to 52
extern automation::Int16Array PileCount;  // 1 to 13
extern std::int16_t CurrentCard;          // id found under the pointer at the last press
extern std::int16_t SourceX;              // where the picked-up card lay
extern std::int16_t SourceY;
extern std::int16_t PickedUp;             // flag
extern automation::Int16Array DragCards;  // 0 to DragCount: the block, then one 0
extern std::int16_t DragCount;
extern std::int16_t Dragging;  // flag

// Puts every variable back as it is when the component is loaded: zero, no arrays, no engine.
void unload();

}  // namespace kestrance::Module1
