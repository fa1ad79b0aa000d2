// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "kestrance/cards/table_model.h"

namespace kestrance::web {

// The table as our card engine holds it, as JSON for the page's tests and hooks:
//   {"piles": [{"pile": 1, "slot": {"id": 114, "x": 37, "y": 121},
//               "cards": [{"id": 5, "faceUp": false, "x": 37, "y": 121}, ...]}, ... 13 piles],
//    "held": [ids in the hand], "won": bool, "winDisplay": bool}
// A pile's cards are the cards whose user values name it, bottom first. "won" is four full
// foundations; "winDisplay" a winning display with cards still to fly.
std::string boardJson(const cards::TableModel& table);

}  // namespace kestrance::web
