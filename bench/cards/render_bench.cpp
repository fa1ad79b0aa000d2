// What a drag frame costs beside a whole repaint of a 1920 x 1080 table, and what a gesture costs
// the engine when nothing is drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "kestrance/automation/array.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "sample_table.h"

namespace {

using kestrance::automation::Int16Array;
using kestrance::automation::Value;
using namespace kestrance::cards;

constexpr int kScreenWidth = 1920;

// An engine with the sample table dealt, and column 2's run ready to be dragged.
struct Table {
  explicit Table(bool withSurface) {
    if (withSurface) {
      surface = std::make_shared<Surface>(Size{kScreenWidth, 1080});
      registerSurface(hdc, surface);
    }
    layout = sample::dealSampleTable(engine, hdc, kScreenWidth);
    count = static_cast<std::int16_t>(layout.run.size());
    block.redim(0, count);
    for (std::int16_t i = 0; i < count; ++i) block(i) = layout.run[static_cast<std::size_t>(i)];
    const Point first = engine.model().state(layout.run.front()).place;
    pressX = static_cast<float>(first.x + 30);
    pressY = static_cast<float>(first.y + 8);
    sourceX = static_cast<std::int16_t>(first.x);
    sourceY = static_cast<std::int16_t>(first.y);
  }
  ~Table() { unregisterSurface(hdc); }

  Value call(kestrance::automation::DispId id, std::vector<Value>& args) {
    return engine.invoke(id, args);
  }

  std::int32_t hdc = 0x1920;
  CardEngineObject engine;
  std::shared_ptr<Surface> surface;
  sample::Table layout;
  Int16Array block;
  std::int16_t count = 0;
  float pressX = 0, pressY = 0;
  std::int16_t sourceX = 0, sourceY = 0;
};

void DragFrame(benchmark::State& state) {
  Table t(true);
  float X = t.pressX, Y = t.pressY;
  std::vector<Value> press{Value::ref(t.hdc), Value::ref(X), Value::ref(Y)};
  t.call(t.engine.idOfName("InitDrag"), press);
  std::vector<Value> drag{Value::ref(t.hdc), Value::ref(t.block), Value::ref(t.count),
                          Value::ref(X), Value::ref(Y)};
  const auto blockDrag = t.engine.idOfName("BlockDrag");
  X = 900;
  Y = 500;
  t.call(blockDrag, drag);  // lift the block
  std::int64_t repainted = 0;
  t.surface->setChangedCallback(
      [&repainted](const QRect& r) { repainted += std::int64_t{r.width()} * r.height(); });
  // To and fro, 7 pixels across and 3 down, so every frame moves the block.
  float dx = 7, dy = 3;
  for (auto _ : state) {
    X += dx;
    Y += dy;
    dx = -dx;
    dy = -dy;
    t.call(blockDrag, drag);
  }
  state.counters["pixels"] =
      benchmark::Counter(static_cast<double>(repainted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DragFrame);

void FullRepaint(benchmark::State& state) {
  Table t(true);
  for (auto _ : state) t.engine.repaint(t.hdc);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

// Press, one move, release and lay back, as the game calls them, on an hdc with no surface.
void GestureWithoutSurface(benchmark::State& state) {
  Table t(false);
  float X = t.pressX, Y = t.pressY;
  std::vector<Value> press{Value::ref(t.hdc), Value::ref(X), Value::ref(Y)};
  std::vector<Value> block{Value::ref(t.hdc), Value::ref(t.block), Value::ref(t.count),
                           Value::ref(X), Value::ref(Y)};
  std::vector<Value> lay{Value::ref(t.hdc), Value::ref(t.block), Value::ref(t.count),
                         Value::ref(t.sourceX), Value::ref(t.sourceY)};
  const auto initDrag = t.engine.idOfName("InitDrag");
  const auto blockDrag = t.engine.idOfName("BlockDrag");
  const auto endBlockDrag = t.engine.idOfName("EndBlockDrag");
  const auto returnBlockDrag = t.engine.idOfName("ReturnBlockDrag");
  for (auto _ : state) {
    X = t.pressX;
    Y = t.pressY;
    benchmark::DoNotOptimize(t.call(initDrag, press));
    X += 260;
    Y += 40;
    t.call(blockDrag, block);
    benchmark::DoNotOptimize(t.call(endBlockDrag, block));
    t.call(returnBlockDrag, lay);
  }
}
BENCHMARK(GestureWithoutSurface);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
