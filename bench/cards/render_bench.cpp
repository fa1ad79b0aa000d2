// SPDX-License-Identifier: MIT
// What a drag frame of the card engine costs: one BlockDrag of a held block of five cards, with
// the renderer repainting what changed, against a plain copy of the same dirty region's bytes;
// and a frame of a card slide, the same way.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QRegion>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "kestrance/automation/array.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/deck_catalog.h"
#include "kestrance/cards/surface.h"
#include "kestrance/cards/surface_renderer.h"
#include "paired_rounds.h"
#include "region_copy.h"
#include "sample_table.h"

namespace {

using kestrance::automation::Int16Array;
using kestrance::automation::Value;
using namespace kestrance::cards;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr std::size_t kBlock = 5;

// The sample table dealt on a surface that fills a 1920 x 1080 screen at the zoom and pixel
// ratio, with column 2's run of five lifted and held over the middle of the table.
struct HeldRun {
  HeldRun(double zoom, double ratio) {
    const Size table{static_cast<std::int32_t>(std::lround(kScreenWidth / zoom)),
                     static_cast<std::int32_t>(std::lround(kScreenHeight / zoom))};
    surface = std::make_shared<Surface>(table, zoom, ratio);
    registerSurface(hdc, surface);
    layout = sample::dealSampleTable(engine, hdc, table.width);
    count = static_cast<std::int16_t>(layout.run.size());
    block.redim(0, count);
    for (std::int16_t i = 0; i < count; ++i) block(i) = layout.run[static_cast<std::size_t>(i)];
    const Point first = engine.model().state(layout.run.front()).place;
    X = static_cast<float>(first.x + 30);
    Y = static_cast<float>(first.y + 8);
    std::vector<Value> press{Value::ref(hdc), Value::ref(X), Value::ref(Y)};
    engine.invoke(engine.idOfName("InitDrag"), press);
    X = static_cast<float>(table.width) / 2;
    Y = static_cast<float>(table.height) / 3;
    frame();  // lifts the block
  }
  ~HeldRun() { unregisterSurface(hdc); }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  // One move, to and fro by 7 and 3 pixels, so that every frame moves the block.
  void frame() {
    X += dx;
    Y += dy;
    dx = -dx;
    dy = -dy;
    engine.invoke(blockDrag, drag);
  }

  std::int32_t hdc = 0x1920;
  CardEngineObject engine;
  std::shared_ptr<Surface> surface;
  sample::Table layout;
  Int16Array block;
  std::int16_t count = 0;
  float X = 0, Y = 0, dx = 7, dy = 3;
  const kestrance::automation::DispId blockDrag = engine.idOfName("BlockDrag");
  std::vector<Value> drag{Value::ref(hdc), Value::ref(block), Value::ref(count), Value::ref(X),
                          Value::ref(Y)};
};

// range(0): zoom in per cent; range(1): device pixel ratio.
void DragFrameOfFive(benchmark::State& state) {
  HeldRun run(static_cast<double>(state.range(0)) / 100, static_cast<double>(state.range(1)));
  if (run.engine.model().held().cards().size() != kBlock) {
    return state.SkipWithError("the held block is not five cards");
  }
  // The region one frame repaints, in device pixels: every frame of the to and fro repaints the
  // same amount.
  std::vector<QRect> region;
  run.surface->setChangedCallback(
      [&](const QRect& logical) { region.push_back(run.surface->deviceRectOf(logical)); });
  run.frame();
  run.surface->setChangedCallback({});
  if (region.empty()) return state.SkipWithError("a move repainted nothing");
  std::int64_t pixels = 0;
  for (const QRect& r : region) pixels += std::int64_t{r.width()} * r.height();
  const QImage felt = run.surface->felt();
  QImage copy = felt.copy();

  kestrance::bench::pairedRounds(
      state, [&] { run.frame(); }, [&] { kestrance::bench::copyRegion(felt, copy, region); },
      {.baseline = "memcpy of its dirty region", .ratio = 2, .allocationFree = true});
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(DragFrameOfFive)
    ->ArgNames({"zoom%", "ratio"})
    ->Args({100, 1})
    ->Args({235, 1})
    ->Args({235, 2})
    ->Apply(kestrance::bench::asPairedRounds);

// A card in flight over the sample table where DragFrameOfFive holds its block, to and fro by 16
// and 4 table pixels a frame (a slide from the stock to the waste moves about that far in the last
// frames of its 160 ms): each frame composes, from the kept pictures, the card's last and new
// rectangles as the window's slide asks for them, into a picture of that region alone.
// range(0): zoom in per cent; range(1): device pixel ratio.
void SlideFrame(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0)) / 100;
  const double ratio = static_cast<double>(state.range(1));
  const Size table{static_cast<std::int32_t>(std::lround(kScreenWidth / zoom)),
                   static_cast<std::int32_t>(std::lround(kScreenHeight / zoom))};
  Surface surface(table, zoom, ratio);
  CardEngineObject engine;
  std::int32_t hdc = 0x5117;
  registerSurface(hdc, std::shared_ptr<Surface>(&surface, [](Surface*) {}));
  const sample::Table layout = sample::dealSampleTable(engine, hdc, table.width);
  unregisterSurface(hdc);
  const Point a{table.width / 2, table.height / 3};
  const Point b{a.x + 16, a.y + 4};
  // Both frames of the to and fro change the same region: where the card was and is.
  QRegion changed = QRegion(surface.deviceRectOf(cardRect(a))) + surface.deviceRectOf(cardRect(b));
  const std::vector<QRect> region(changed.begin(), changed.end());
  std::int64_t pixels = 0;
  for (const QRect& r : region) pixels += std::int64_t{r.width()} * r.height();
  const auto renderer = SurfaceRenderer::shared();
  SurfaceRenderer::CardInFlight card{layout.runTop, surface.devicePointOf(a)};
  QImage frame;
  bool atA = true;
  const auto slideFrame = [&] {
    atA = !atA;
    card.at = surface.devicePointOf(atA ? a : b);
    renderer->paintInFlight(surface, engine.model(), {&card, 1}, region, frame);
  };
  slideFrame();  // the pictures drawn, the frame's picture made
  const QImage felt = surface.felt();
  QImage copy = felt.copy();
  kestrance::bench::pairedRounds(
      state, slideFrame, [&] { kestrance::bench::copyRegion(felt, copy, region); },
      {.baseline = "memcpy of its region", .ratio = 2, .allocationFree = true});
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(SlideFrame)
    ->ArgNames({"zoom%", "ratio"})
    ->Args({100, 1})
    ->Args({235, 1})
    ->Args({235, 2})
    ->Apply(kestrance::bench::asPairedRounds);

// The whole table drawn afresh, as a new deal, a new layout or a new deck draws it: the sample
// table on a surface that fills a 1920 x 1080 screen, against a copy of the whole surface.
// range(0): zoom in per cent; range(1): device pixel ratio.
void WholeTable(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0)) / 100;
  const Size table{static_cast<std::int32_t>(std::lround(kScreenWidth / zoom)),
                   static_cast<std::int32_t>(std::lround(kScreenHeight / zoom))};
  Surface surface(table, zoom, static_cast<double>(state.range(1)));
  CardEngineObject engine;
  std::int32_t hdc = 0x7ab1;
  registerSurface(hdc, std::shared_ptr<Surface>(&surface, [](Surface*) {}));
  sample::dealSampleTable(engine, hdc, table.width);
  unregisterSurface(hdc);
  const auto renderer = SurfaceRenderer::shared();
  const auto paint = [&] { renderer->paintAll(surface, engine.model()); };
  paint();  // the pictures drawn
  const QImage felt = surface.felt();
  QImage copy = felt.copy();
  const std::vector<QRect> region{felt.rect()};
  kestrance::bench::pairedRounds(
      state, paint, [&] { kestrance::bench::copyRegion(felt, copy, region); },
      {.baseline = "memcpy of the whole surface", .allocationFree = true});
}
BENCHMARK(WholeTable)
    ->ArgNames({"zoom%", "ratio"})
    ->Args({235, 1})
    ->Args({235, 2})
    ->Apply(kestrance::bench::asPairedRounds);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  // KESTRANCE_BENCH_DECK=<key or name> measures with an installed deck in place of the drawn one.
  if (const char* deck = getenv("KESTRANCE_BENCH_DECK"); deck != nullptr && *deck != '\0') {
    const auto found = findDeck(findInstalledDecks(), QString::fromLocal8Bit(deck));
    if (!found) {
      std::fprintf(stderr, "no deck %s is installed\n", deck);
      return 1;
    }
    SurfaceRenderer::shared()->setDeck(loadDeck(*found));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
