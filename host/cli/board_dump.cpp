#include "cli/board_dump.h"

#include <algorithm>

#include "board/module1.h"
#include "kestrance/game/contract.h"

namespace kestrance::cli {

namespace {

using nlohmann::ordered_json;

ordered_json entriesOf(const automation::Int16Array& array) {
  ordered_json entries = ordered_json::array();
  for (const std::int16_t entry : array.entries()) entries.push_back(entry);
  return entries;
}

ordered_json pilesOf() {
  ordered_json piles = ordered_json::array();
  if (!Module1::Piles.hasStorage() || !Module1::PileCount.hasStorage()) return piles;
  for (std::int16_t p = 1; p <= game::kPileTotal; ++p) {
    ordered_json pile = ordered_json::array();
    // A count outside the array is a broken board; the dump shows what can be read.
    const int count = std::clamp<int>(Module1::PileCount(p), -1, game::kDeckSize);
    for (int i = 0; i <= count; ++i) pile.push_back(Module1::Piles(p, i));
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
  for (cards::CardId id = cards::kFirstSymbol; id <= cards::kLastSymbol; ++id) {
    all.push_back(cardOf(*table, id));
  }
  return all;
}

}  // namespace

ordered_json boardDump(const cards::TableModel* table) {
  using namespace Module1;
  return {
      {"Deck", entriesOf(Deck)},    {"Piles", pilesOf()},     {"PileCount", entriesOf(PileCount)},
      {"CurrentCard", CurrentCard}, {"SourceX", SourceX},     {"SourceY", SourceY},
      {"PickedUp", PickedUp},       {"Dragging", Dragging},   {"DragCards", entriesOf(DragCards)},
      {"DragCount", DragCount},     {"cards", cardsOf(table)}};
}

}  // namespace kestrance::cli
