// The time from a mouse move event to the finished repaint of a dragged block of five cards, in the
// desktop window at 1920 x 1080 logical pixels, on the offscreen platform. The device pixel ratio
// is the one Qt scales the screen to: run once with QT_SCALE_FACTOR=1 and once with 2
// (bench/qt/run-drag-frame.sh does both).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "desktop/desktop_host_services.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "desktop/window_settings.h"
#include "kestrance/cards/card_engine_object.h"

namespace {

using namespace kestrance;
using desktop::MainWindow;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBlock = 5;

// Counts the paint events the table receives, to know a frame was painted.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void fail(benchmark::State& state, const char* why) { state.SkipWithError(why); }

// range(0): the zoom, 100 per cent or 0 for Fit, the default on a screen of this width.
void BM_DragFrame(benchmark::State& state) {
  QSettings().clear();
  desktop::WindowSettings().setZoom(state.range(0) == 0 ? desktop::ZoomChoice::Fit
                                                        : desktop::ZoomChoice::Percent100);
  MainWindow window(desktop::makeGamePlayComponent(), {.screenWidth = kWidth});
  window.hostServices().fixTimeOfDay(30000.0F);
  window.start();
  // The table itself 1920 x 1080.
  window.resize(kWidth, kHeight + (window.height() - window.table().height()));
  window.deal();
  if (!QTest::qWaitForWindowExposed(&window) || window.table().size() != QSize(kWidth, kHeight)) {
    return fail(state, "the window did not come up at 1920 x 1080");
  }
  desktop::TableWidget& table = window.table();
  const auto engine = window.game().cardEngine();

  // Column 7 holds seven cards; its top five face up and the third available make a block of five.
  std::vector<cards::CardId> column;
  for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
    if (engine->model().state(id).user3 == 7) column.push_back(id);
  }
  std::sort(column.begin(), column.end(), [&](cards::CardId a, cards::CardId b) {
    return engine->model().state(a).user4 < engine->model().state(b).user4;
  });
  if (column.size() != 7) return fail(state, "column 7 was not dealt seven cards");
  for (std::size_t i = 7 - kBlock; i < 7; ++i) engine->model().setFaceUp(column[i], true);
  engine->model().setDisabled(column[7 - kBlock], false);
  engine->repaint(table.hdc());

  // Pressed on the strip of the block's first card that the next card leaves showing.
  const cards::Point first = engine->model().state(column[7 - kBlock]).place;
  const double zoom = table.zoom();
  const QPoint grip = (QPointF(first.x + 35, first.y + 2) * zoom).toPoint();
  const QPoint press = table.mapTo(&window, grip);
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, press);
  QTest::mouseMove(window.windowHandle(), press + QPoint(5, 5));
  QCoreApplication::processEvents();
  if (engine->model().held().cards().size() != kBlock) {
    return fail(state, "the press did not lift a block of five");
  }

  PaintCounter counter;
  table.installEventFilter(&counter);
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the table, a few pixels a frame, as a hand moves a mouse.
    const int x = (step % 200 < 100 ? step % 100 : 100 - step % 100) * 7;
    const QPointF at(grip.x() / 2 + x, grip.y() + 200 + (step % 37));
    ++step;
    QMouseEvent move(QEvent::MouseMove, at, table.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    const int before = counter.paints;
    QCoreApplication::sendEvent(&table, &move);
    // The event loop's next turn paints the dirty region into the backing store and flushes it,
    // as it would in the running game (it also serves the hover events the move posted).
    QCoreApplication::processEvents();
    if (counter.paints == before) return fail(state, "a move was not repainted");
  }
  table.removeEventFilter(&counter);
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, press);
  state.counters["ratio"] = table.devicePixelRatioF();
  state.counters["zoom"] = zoom;
}
BENCHMARK(BM_DragFrame)->ArgName("zoom%")->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KestranceBenchmarks"));
  QApplication::setApplicationName(QStringLiteral("desktop-benchmarks"));
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
