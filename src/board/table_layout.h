// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/game/table_layout.h"

// The table's geometry as the deal names it.
namespace kestrance::board {

using game::columnX;
using game::gapFor;
using game::kCardWidth;
using game::kColumnStep;
using game::kColumnTop;
using game::kStockSymbolY;
using game::kTopRowY;
using game::kTwipsPerPixel;

}  // namespace kestrance::board
