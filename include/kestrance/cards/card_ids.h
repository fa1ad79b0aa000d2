// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/game/contract.h"

namespace kestrance::cards {

// An id of the card engine: 1 to 52 are the playing cards, 114 to 126 the slot symbols (one per
// pile), and 0 names nothing. The numbering and each card's value, suit and colour are the
// contract's (kestrance/game/contract.h).
using game::CardId;
using game::kFirstCard;
using game::kLastCard;
using game::kNoId;
inline constexpr CardId kFirstSymbol = game::kFirstSlotSymbol;
inline constexpr CardId kLastSymbol = game::kLastSlotSymbol;
// Ids index a direct table of this size; the ids between the cards and the symbols are unknown.
inline constexpr int kIdSlots = kLastSymbol + 1;
// Every id that can lie on the table: 52 cards and 13 symbols.
inline constexpr int kPlaceableIds = game::kDeckSize + game::kPileTotal;

inline constexpr int kCardWidth = game::kCardPixelWidth;
inline constexpr int kCardHeight = game::kCardPixelHeight;
// How far apart the cards of a block lie, each below the one before.
inline constexpr int kBlockSpacing = 16;

using game::isCard;
constexpr bool isSymbol(int id) noexcept { return game::isSlotSymbol(id); }
// An id that can be placed, flagged and given user values.
constexpr bool isPlaceable(int id) noexcept { return isCard(id) || isSymbol(id); }
// Every id the engine answers for: the placeable ones and kNoId, which only reads.
constexpr bool isKnownId(int id) noexcept { return id == kNoId || isPlaceable(id); }

using game::cardColour;
using game::cardSuit;
using game::cardValue;
using game::Colour;
using game::isSymbolPicture;
using game::kNoSuit;
using game::SymbolPicture;

}  // namespace kestrance::cards
