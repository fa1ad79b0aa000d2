// SPDX-License-Identifier: MIT
// A host built against an installed Kestrance: it deals and presses the stock three times, and
// checks through the card engine that three cards went from the stock to the waste.
#include <cstdio>
#include <memory>

#include "kestrance/cards/card_engine_registration.h"
#include "kestrance/kestrance.h"
#include "kestrance/version.h"

namespace {

using namespace kestrance;

int cardsIn(const cards::TableModel& table, int pile) {
  int count = 0;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    if (table.state(id).user3 == pile) ++count;
  }
  return count;
}

}  // namespace

int main() {
  std::shared_ptr<cards::CardEngineObject> engine;
  cards::registerCardEngine([&](const auto& created) { engine = created; });
  GamePlay game;
  const std::int32_t hdc = 1;
  if (game.InitializeGame() != automation::kSuccess ||
      game.mnuDeal_Click(hdc) != automation::kSuccess) {
    std::fprintf(stderr, "no deal: %s\n", automation::lastError().description.c_str());
    return 1;
  }
  std::int16_t button = 1, shift = 0;
  float x = 60, y = 40;  // the stock, top left on the default 800-pixel screen
  for (int i = 0; i < 3; ++i) {
    if (game.Form_MouseDown(hdc, button, shift, x, y) != automation::kSuccess ||
        game.Form_MouseUp(hdc, button, shift, x, y) != automation::kSuccess) {
      std::fprintf(stderr, "press failed: %s\n", automation::lastError().description.c_str());
      return 1;
    }
  }
  const int stock = cardsIn(engine->model(), 8), waste = cardsIn(engine->model(), 9);
  std::printf("Kestrance %s: stock %d, waste %d\n", kVersion, stock, waste);
  return stock == 21 && waste == 3 ? 0 : 1;
}
