// SPDX-License-Identifier: MIT
// What an undo costs in the desktop window against one full repaint of the table: an undo deals
// the deck again and replays every move but the last through the session API on no surface, then
// draws on the table's surface only the ids that changed; a full repaint has the engine draw the
// whole table on it.
// Resume is what a start adds to resume the game kept at quit. At 1920 pixels wide and Fit, after a
// journal of N moves, on Qt's offscreen platform:
//   build/release/bench/qt/kestrance_undo_benchmarks
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "desktop/game_component.h"
#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/session.h"

namespace {

using namespace kestrance;

struct Window {
  QTemporaryDir data;
  std::unique_ptr<desktop::MainWindow> window;

  explicit Window(int moves) {
    QSettings().clear();
    desktop::WindowOptions options;
    options.screenWidth = 1920;
    options.dealNumber = 1234;
    options.dataFolder = data.path().toStdString();
    window = std::make_unique<desktop::MainWindow>(desktop::makeGamePlayComponent(), options);
    window->start();
    window->resize(1920, 1080);
    (void)QTest::qWaitForWindowExposed(window.get());
    window->dealNumbered(1234);
    game::Session session;
    for (int i = 0; i < moves; ++i) {
      const auto legal = session.legalMoves();
      if (legal.empty()) break;
      (void)session.perform(window->table().hdc(), legal[legal.size() / 2]);
    }
  }
};

void Undo(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  desktop::GameHistory& history = *w.window->history();
  const std::int32_t hdc = w.window->table().hdc();
  state.counters["moves"] = static_cast<double>(history.moveCount());
  for (auto _ : state) {
    benchmark::DoNotOptimize(history.undo(hdc));
    state.PauseTiming();
    (void)history.redo(hdc);
    state.ResumeTiming();
  }
}

void FullRepaint(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  const auto engine = w.window->game().cardEngine();
  const std::int32_t hdc = w.window->table().hdc();
  for (auto _ : state) engine->repaint(hdc);
}

// A start's resume: the saved game read, checked whole (every move legal from the deal), dealt
// and replayed on no surface, then only the ids whose state differs from the table shown before
// drawn again, as after an undo. Here it reloads the game the table already shows, so little is
// drawn.
void Resume(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  desktop::GameHistory& history = *w.window->history();
  const std::int32_t hdc = w.window->table().hdc();
  state.counters["moves"] = static_cast<double>(history.moveCount());
  if (!history.saveForLater()) return state.SkipWithError("the game could not be kept");
  for (auto _ : state) {
    if (history.resume(hdc)) return state.SkipWithError("the kept game was refused");
  }
}

BENCHMARK(Resume)->Arg(40)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(Undo)->Arg(40)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRepaint)->Arg(40)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KestranceBench"));
  QApplication::setApplicationName(QStringLiteral("undo-benchmark"));
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
