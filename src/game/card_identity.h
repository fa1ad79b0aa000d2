// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/contract.h"

// Who a card of our engine is, from its id alone, as the contract numbers our cards: ids 1 to 52
// run through the suits 0 to 3 in thirteen values each, ace to king; suits 0 and 3 are black, 1
// and 2 red. Anything that is no card (a slot symbol) has value 0 and no card's suit or colour, so
// no rule takes it for one.
namespace kestrance::game::identity {

using game::isCard;
constexpr std::int16_t valueOf(int id) noexcept { return cardValue(id); }
constexpr std::int16_t suitOf(int id) noexcept { return cardSuit(id); }
constexpr std::int16_t colourOf(int id) noexcept {
  return static_cast<std::int16_t>(cardColour(id));
}

}  // namespace kestrance::game::identity
