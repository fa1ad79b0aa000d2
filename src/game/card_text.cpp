// SPDX-License-Identifier: MIT
#include "kestrance/game/card_text.h"

namespace kestrance::game {

// Writes a card as rank and suit: 1 is AC, 14 is AD, 52 is KS.
std::string cardText(CardId id) {
  if (!isCard(id)) return "??";
  static constexpr const char* kRanks = "A23456789TJQK";
  static constexpr const char* kSuits = "CDHS";
  return {kRanks[cardValue(id) - 1], kSuits[cardSuit(id)]};
}

}  // namespace kestrance::game
