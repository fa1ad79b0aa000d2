// SPDX-License-Identifier: MIT
#include "cli/board_dump.h"

#include <algorithm>

#include "kestrance/game/contract.h"
#include "kestrance/game/session.h"

namespace kestrance::cli {

namespace {

using nlohmann::ordered_json;

// Turns the current board and the card engine's table into one JSON object for reading or
// comparing. The dump takes the board from a session it creates itself, while the engine's table
// comes from the caller and may be null. Small helpers build the nested arrays, and key order is
// the order of insertion.
ordered_json entriesOf(std::span<const std::int16_t> array) {
  ordered_json entries = ordered_json::array();
  for (const std::int16_t entry : array) entries.push_back(entry);
  return entries;
}

// Pile p lands at index p - 1 of the result. Both arrays are indexed below, so both need storage
// first.
ordered_json pilesOf(const game::Board& b) {
  ordered_json piles = ordered_json::array();
  if (!b.Piles.hasStorage() || !b.PileCount.hasStorage()) return piles;
  for (std::int16_t p = 1; p <= game::kPileTotal; ++p) {
    // Starting from array() makes a pile without entries print as [] rather than null.
    ordered_json pile = ordered_json::array();
    // A count outside the array is a broken board; the dump shows what can be read.
    const int count = std::clamp<int>(b.PileCount(p), -1, game::kDeckSize);
    // Position 0 is included, so a count of 3 gives four entries and a count of 0 gives one; a
    // count of -5 is clamped to -1 and gives none.
    for (int i = 0; i <= count; ++i) pile.push_back(b.Piles(p, i));
    piles.push_back(std::move(pile));
  }
  return piles;
}

ordered_json cardOf(const cards::TableModel& table, cards::CardId id) {
  const cards::IdState& s = table.state(id);
  return {{"id", id},
          {"placed", s.isPlaced()},
          {"x", s.place.x},
          {"y", s.place.y},
          {"z", s.z},
          {"face", s.faceUp ? "up" : "down"},
          {"disabled", s.disabled},
          {"blocked", s.blocked},
          {"user3", s.user3},
          {"user4", s.user4}};
}

ordered_json cardsOf(const cards::TableModel* table) {
  ordered_json all = ordered_json::array();
  if (table == nullptr) return all;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    all.push_back(cardOf(*table, id));
  }
  // The ids jump from 52 to 114, so a reader must go by "id", not by index: 114 sits at index 52.
  for (cards::CardId id = cards::kFirstSymbol; id <= cards::kLastSymbol; ++id) {
    all.push_back(cardOf(*table, id));
  }
  return all;
}

}  // namespace

ordered_json boardDump(const cards::TableModel* table) {
  const game::Session session;
  const game::Board& b = session.board();
  ordered_json dump = {{"Deck", entriesOf(b.Deck.entries())},
                       {"Piles", pilesOf(b)},
                       {"PileCount", entriesOf(b.PileCount.entries())},
                       {"CurrentCard", b.CurrentCard},
                       {"SourceX", b.SourceX},
                       {"SourceY", b.SourceY},
                       {"PickedUp", b.PickedUp},
                       {"Dragging", b.Dragging},
                       {"DragCards", entriesOf(b.DragCards.entries())},
                       {"DragCount", b.DragCount},
                       {"cards", cardsOf(table)}};
  // A game under other rules also shows them, its passes and its score; the default's dump is
  // as it always was.
  if (!(b.rules == game::Rules{})) {
    // Added last, so these keys follow "cards".
    dump["rules"] = game::rulesText(b.rules);
    dump["recycles"] = b.recycles;
    dump["score"] = b.score;
  }
  return dump;
}

}  // namespace kestrance::cli
