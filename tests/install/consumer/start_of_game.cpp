// SPDX-License-Identifier: MIT
// A host built against an installed Kestrance: it deals and presses the stock three times, and
// checks through the card engine that three cards went from the stock to the waste. With
// --from-registry it registers no engine of its own: the game then creates "QCard.Class1" from
// the installed registry drop-ins, and the gestures must all succeed.
#include <cstdio>
#include <cstring>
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

int main(int argc, char** argv) {
  const bool fromRegistry = argc > 1 && std::strcmp(argv[1], "--from-registry") == 0;
  std::shared_ptr<cards::CardEngineObject> engine;
  if (!fromRegistry) cards::registerCardEngine([&](const auto& created) { engine = created; });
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
  if (fromRegistry) {
    std::printf("Kestrance %s: dealt and played with QCard.Class1 from the registry\n", kVersion);
    return 0;
  }
  const int stock = cardsIn(engine->model(), 8), waste = cardsIn(engine->model(), 9);
  std::printf("Kestrance %s: stock %d, waste %d\n", kVersion, stock, waste);
  return stock == 21 && waste == 3 ? 0 : 1;
}
