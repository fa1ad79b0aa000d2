// SPDX-License-Identifier: MIT
#include "board_json.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrance::web {

namespace {

// Writes the table model as JSON text in two passes: the cards are first gathered into piles by
// their user3 value, then each pile is sorted by user4 and written, with the foundations checked
// on the way. Every value is a number or a boolean, so nothing needs escaping.
constexpr int kPiles = game::kPileTotal;
using game::kFirstFoundation;
constexpr int kFullFoundation = game::kCardsPerSuit;

// Leaves the object open so that a card can add its faceUp field; the caller writes the closing
// brace.
void appendPlace(std::string& out, cards::CardId id, const cards::IdState& s) {
  out += "{\"id\":" + std::to_string(id) + ",\"x\":" + std::to_string(s.place.x) +
         ",\"y\":" + std::to_string(s.place.y);
}

}  // namespace

std::string boardJson(const cards::TableModel& table) {
  std::array<std::vector<cards::CardId>, kPiles + 1> piles{};
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    const cards::IdState& s = table.state(id);
    // The range test also guards the array index. Entry 0 stays unused, so pile numbers index
    // directly, and a card that fails the test appears in no pile.
    if (s.isPlaced() && s.user3 >= 1 && s.user3 <= kPiles) piles[s.user3].push_back(id);
  }
  bool won = true;
  std::string out = "{\"piles\":[";
  for (int pile = 1; pile <= kPiles; ++pile) {
    auto& cards = piles[pile];
    std::sort(cards.begin(), cards.end(), [&table](cards::CardId a, cards::CardId b) {
      return table.state(a).user4 < table.state(b).user4;
    });
    // Only the number of cards is compared, not their suits or order.
    if (pile >= kFirstFoundation && cards.size() != kFullFoundation) won = false;
    if (pile > 1) out += ',';
    // Slot ids run in pile order from kFirstSymbol: if pile 1 has 114, pile 3 has 116.
    const auto slot = static_cast<cards::CardId>(cards::kFirstSymbol + pile - 1);
    out += "{\"pile\":" + std::to_string(pile) + ",\"slot\":";
    appendPlace(out, slot, table.state(slot));
    out += "},\"cards\":[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (i > 0) out += ',';
      const cards::IdState& s = table.state(cards[i]);
      appendPlace(out, cards[i], s);
      out += std::string(",\"faceUp\":") + (s.faceUp ? "true" : "false") + '}';
    }
    out += "]}";
  }
  out += "],\"held\":[";
  const auto held = table.held().cards();
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(held[i]);
  }
  const cards::WinCascade& display = table.winDisplay();
  out += std::string("],\"won\":") + (won ? "true" : "false") +
         ",\"winDisplay\":" + (display.isRunning() && !display.hasFinished() ? "true" : "false") +
         '}';
  return out;
}

}  // namespace kestrance::web
