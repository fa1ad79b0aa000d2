// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/contract.h"

// The pile numbers, slot symbols and symbol pictures of the table, as the board code names them;
// they are the contract's.
namespace kestrance::board {

using game::isColumn;
using game::isFoundation;
using game::kCardsPerSuit;
using game::kDeckSize;
using game::kFirstColumn;
using game::kFirstFoundation;
using game::kLastColumn;
using game::kLastFoundation;
using game::kPileTotal;
using game::kStock;
using game::kWaste;
using game::slotSymbolOf;

// The pictures as the engine's DealSymbol and DrawSymbol take them.
inline constexpr std::int16_t kColumnPicture =
    static_cast<std::int16_t>(game::SymbolPicture::EmptyColumn);
inline constexpr std::int16_t kEmptyPilePicture =
    static_cast<std::int16_t>(game::SymbolPicture::EmptyPile);
inline constexpr std::int16_t kStockPicture =
    static_cast<std::int16_t>(game::SymbolPicture::Recycle);

}  // namespace kestrance::board
