// The cost of a deal and of one press-move-release gesture on our card engine's table model
// (no renderer), called directly and late, by dispatch id, as an automation client calls it.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "board/module1.h"
#include "component/game_play_object.h"
#include "kestrance/automation/creation.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"

namespace {

// Every allocation in the process, so a benchmark can report how many one iteration makes.
std::atomic<long> allocations{0};

}  // namespace

// The replacement new and delete pair malloc with free; GCC cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace kestrance;
using automation::Value;

constexpr std::int32_t kHdc = 1;

// A dealt table on the model-only engine, the same deal every time.
class Table {
 public:
  Table() {
    automation::registerClass("QCard.Class1",
                              [] { return std::make_shared<cards::CardEngineObject>(nullptr); });
    if (game.InitializeGame() != 0 || game.mnuDeal_Click(kHdc) != 0) std::abort();
  }
  ~Table() { automation::unregisterClass("QCard.Class1"); }
  GamePlay game;
};

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_Deal(benchmark::State& state) {
  Table table;
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(table.game.mnuDeal_Click(kHdc));
  reportAllocations(state, before);
}
BENCHMARK(BM_Deal);

// Column 1's face-up card, carried over an empty part of the table and let go: the drop finds no
// target, the card goes back, and the board is as before for the next iteration.
struct Gesture {
  std::int16_t button = 1, shift = 0;
  float pressX = 60, pressY = 150, moveX = 400, moveY = 500;
};

void BM_GestureDirect(benchmark::State& state) {
  Table table;
  Gesture g;
  const long before = allocations.load();
  for (auto _ : state) {
    table.game.Form_MouseDown(kHdc, g.button, g.shift, g.pressX, g.pressY);
    table.game.Form_MouseMove(kHdc, g.button, g.shift, g.moveX, g.moveY);
    table.game.Form_MouseUp(kHdc, g.button, g.shift, g.moveX, g.moveY);
  }
  reportAllocations(state, before);
  if (Module1::CurrentCard != Module1::Piles(1, 1) || Module1::PileCount(1) != 1) {
    state.SkipWithError("the gesture did not press column 1's card and send it back");
  }
}
BENCHMARK(BM_GestureDirect);

void BM_GestureLateBound(benchmark::State& state) {
  Table table;
  automation::ObjectRef object = std::make_shared<component::GamePlayObject>();
  // A client looks the names up once and calls by dispatch id.
  const auto down = object->idOfName("Form_MouseDown");
  const auto moveId = object->idOfName("Form_MouseMove");
  const auto up = object->idOfName("Form_MouseUp");
  Gesture g;
  std::int32_t hdc = kHdc;
  std::array<Value, 5> press{Value::ref(hdc), Value::ref(g.button), Value::ref(g.shift),
                             Value::ref(g.pressX), Value::ref(g.pressY)};
  std::array<Value, 5> carry{Value::ref(hdc), Value::ref(g.button), Value::ref(g.shift),
                             Value::ref(g.moveX), Value::ref(g.moveY)};
  const long before = allocations.load();
  for (auto _ : state) {
    object->invoke(down, press);
    object->invoke(moveId, carry);
    object->invoke(up, carry);
  }
  reportAllocations(state, before);
  if (Module1::CurrentCard != Module1::Piles(1, 1) || Module1::PileCount(1) != 1) {
    state.SkipWithError("the gesture did not press column 1's card and send it back");
  }
}
BENCHMARK(BM_GestureLateBound);

}  // namespace

BENCHMARK_MAIN();
