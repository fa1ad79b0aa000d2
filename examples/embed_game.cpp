// SPDX-License-Identifier: MIT
// How a host embeds the game: it registers a card engine as "QCard.Class1", creates GamePlay,
// calls InitializeGame and deals, then forwards mouse events. Here the engine is our table model
// without a renderer, and the table is printed as text after a few gestures.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "kestrance/cards/card_engine_registration.h"
#include "kestrance/game/card_text.h"
#include "kestrance/kestrance.h"

namespace {

using namespace kestrance;

std::string name(const cards::TableModel& table, cards::CardId id) {
  return table.state(id).faceUp ? game::cardText(id) : "##";
}

// Prints each pile by the user values the game gave its cards: pile 1 to 7 the columns, 8 the
// stock, 9 the waste, 10 to 13 the foundations.
void print(const cards::TableModel& table) {
  std::string piles[14];
  int counts[14] = {};
  for (int position = 1; position <= 52; ++position) {
    for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
      const auto& s = table.state(id);
      if (s.user4 != position || s.user3 < 1 || s.user3 > 13) continue;
      piles[s.user3] += name(table, id) + " ";
      ++counts[s.user3];
    }
  }
  std::printf("stock %2d   waste %-12s", counts[8],
              counts[9] ? piles[9].substr(piles[9].size() - 3).c_str() : "--");
  for (int f = 10; f <= 13; ++f) {
    std::printf(" %s", counts[f] ? piles[f].substr(piles[f].size() - 3, 2).c_str() : "[]");
  }
  std::printf("\n");
  for (int k = 1; k <= 7; ++k) std::printf("  %d: %s\n", k, piles[k].c_str());
}

bool ok(Status status, const char* what) {
  if (status == automation::kSuccess) return true;
  std::cerr << what << " failed: error " << automation::lastError().number << " "
            << automation::lastError().description << "\n";
  return false;
}

}  // namespace

int main() {
  std::shared_ptr<cards::CardEngineObject> engine;
  cards::registerCardEngine([&](const auto& created) { engine = created; });

  GamePlay game;
  const std::int32_t hdc = 1;
  if (!ok(game.InitializeGame(), "InitializeGame") || !ok(game.mnuDeal_Click(hdc), "Deal")) {
    return 1;
  }
  std::cout << "A new deal:\n";
  print(engine->model());

  // Three presses on the stock deal three cards to the waste. The stock lies at the top left;
  // on the default 800-pixel screen its cards start at x 36, y 8.
  std::int16_t button = 1, shift = 0;
  float x = 60, y = 40;
  for (int i = 0; i < 3; ++i) {
    if (!ok(game.Form_MouseDown(hdc, button, shift, x, y), "press") ||
        !ok(game.Form_MouseUp(hdc, button, shift, x, y), "release")) {
      return 1;
    }
  }
  std::cout << "\nAfter three presses on the stock:\n";
  print(engine->model());
  return 0;
}
