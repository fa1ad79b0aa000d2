// SPDX-License-Identifier: MIT
// What a press-move-release gesture costs on our card engine's table model, with no renderer:
// the game's methods called directly, and the same methods called late, by dispatch id, as an
// automation client calls them, in alternating rounds of one run. Also what a deal costs.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "board/apartment.h"
#include "board/piles.h"
#include "component/game_play_object.h"
#include "kestrance/automation/creation.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"
#include "kestrance/platform/host_services.h"
#include "paired_rounds.h"

namespace {

using namespace kestrance;
using automation::Value;

constexpr std::int32_t kHdc = 1;

// The same deal every run: a fixed clock, the default 800-pixel screen.
class FixedClock final : public platform::HostServices {
 public:
  float secondsSinceMidnight() override { return 30000.0F; }
};

// A dealt table on the model-only engine.
class Table {
 public:
  Table() {
    platform::installHostServices(std::make_shared<FixedClock>());
    automation::registerClass("QCard.Class1",
                              [] { return std::make_shared<cards::CardEngineObject>(nullptr); });
    if (game.InitializeGame() != 0 || game.mnuDeal_Click(kHdc) != 0) std::abort();
  }
  ~Table() {
    automation::unregisterClass("QCard.Class1");
    platform::installHostServices(nullptr);
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  [[nodiscard]] const cards::TableModel& model() const {
    return dynamic_cast<const cards::CardEngineObject&>(*board::apartment().CardEngine.object())
        .model();
  }
  GamePlay game;
};

void BM_Deal(benchmark::State& state) {
  Table table;
  const auto before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(table.game.mnuDeal_Click(kHdc));
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Deal);

// Column 1's card carried onto the face-up top of a column that refuses it, the pointer on that
// card: the drop finds a real target, the release reads its pile and the rules, and the card goes
// back, so the board is as before for the next gesture.
struct Gesture {
  std::int16_t button = 1, shift = 0;
  float pressX = 0, pressY = 0, dropX = 0, dropY = 0;
  cards::CardId card = 0, target = 0;
};

// The first column, from 2 on, whose top refuses column 1's card.
Gesture gestureOntoARefusingColumn(const cards::TableModel& model) {
  Gesture g;
  g.card = board::apartment().board.Piles(1, 1);
  for (std::int16_t column = 2; column <= 7 && g.target == 0; ++column) {
    const cards::CardId top =
        board::apartment().board.Piles(column, board::apartment().board.PileCount(column));
    const bool accepts = cards::cardValue(top) == cards::cardValue(g.card) + 1 &&
                         cards::cardColour(top) != cards::cardColour(g.card);
    if (!accepts) g.target = top;
  }
  const cards::Point from = model.state(g.card).place;
  const cards::Point onto = model.state(g.target).place;
  g.pressX = static_cast<float>(from.x + 35);
  g.pressY = static_cast<float>(from.y + 48);
  g.dropX = static_cast<float>(onto.x + 35);
  g.dropY = static_cast<float>(onto.y + 48);
  return g;
}

bool wentBack(const Gesture& g, const cards::Point& from) {
  return board::apartment().board.PileCount(1) == 1 &&
         board::apartment().board.Piles(1, 1) == g.card && board::apartment().board.PickedUp == 0 &&
         board::apartment().board.Dragging == 0 &&
         dynamic_cast<const cards::CardEngineObject&>(*board::apartment().CardEngine.object())
                 .model()
                 .state(g.card)
                 .place == from;
}

void BM_GestureLateBoundVsDirect(benchmark::State& state) {
  Table table;
  Gesture g = gestureOntoARefusingColumn(table.model());
  const cards::Point from = table.model().state(g.card).place;
  // The release must find the target card under the pointer, not felt.
  table.game.Form_MouseDown(kHdc, g.button, g.shift, g.pressX, g.pressY);
  table.game.Form_MouseMove(kHdc, g.button, g.shift, g.dropX, g.dropY);
  const auto& held = table.model().held();
  const cards::CardId found =
      table.model().dropTarget(held.cards(), cards::cardRect(held.place()), {g.dropX, g.dropY});
  table.game.Form_MouseUp(kHdc, g.button, g.shift, g.dropX, g.dropY);
  if (g.target == 0 || found != g.target || !wentBack(g, from)) {
    return state.SkipWithError("the gesture does not drop on a refusing column's top");
  }

  automation::ObjectRef object = std::make_shared<component::GamePlayObject>();
  // A client looks the names up once and calls by dispatch id.
  const auto down = object->idOfName("Form_MouseDown");
  const auto move = object->idOfName("Form_MouseMove");
  const auto up = object->idOfName("Form_MouseUp");
  std::int32_t hdc = kHdc;
  std::array<Value, 5> press{Value::ref(hdc), Value::ref(g.button), Value::ref(g.shift),
                             Value::ref(g.pressX), Value::ref(g.pressY)};
  std::array<Value, 5> carry{Value::ref(hdc), Value::ref(g.button), Value::ref(g.shift),
                             Value::ref(g.dropX), Value::ref(g.dropY)};
  const auto lateBound = [&] {
    object->invoke(down, press);
    object->invoke(move, carry);
    object->invoke(up, carry);
  };
  const auto direct = [&] {
    table.game.Form_MouseDown(kHdc, g.button, g.shift, g.pressX, g.pressY);
    table.game.Form_MouseMove(kHdc, g.button, g.shift, g.dropX, g.dropY);
    table.game.Form_MouseUp(kHdc, g.button, g.shift, g.dropX, g.dropY);
  };
  bench::pairedRounds(state, lateBound, direct,
                      {.baseline = "the direct gesture",
                       .ratio = 1.3,
                       .baselineMicros = 0.4,
                       .allocationFree = true});
  if (!wentBack(g, from)) state.SkipWithError("the card did not go back to column 1");
}
BENCHMARK(BM_GestureLateBoundVsDirect)->Apply(bench::asPairedRounds);

}  // namespace

BENCHMARK_MAIN();
