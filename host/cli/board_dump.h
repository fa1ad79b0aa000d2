// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "kestrance/cards/table_model.h"

namespace kestrance::cli {

// The board and the card engine's record of every id, as one JSON object: the board's variables
// under their own names (Deck, Piles from position 0 to each pile's count, PileCount, CurrentCard,
// SourceX, SourceY, PickedUp, Dragging, DragCards, DragCount) and "cards", the engine's state of
// the ids 1 to 52 and 114 to 126. An array without storage is written as [], and "cards" is []
// while there is no engine. A game under rules other than the default's adds "rules" (in words),
// "recycles" and "score".
nlohmann::ordered_json boardDump(const cards::TableModel* table);

}  // namespace kestrance::cli
