// SPDX-License-Identifier: MIT
// The time from a mouse move event to the finished repaint of a dragged block of five cards, in
// the desktop window at 1920 x 1080 logical pixels and the zoom that screen gets by default (Fit),
// on a real X server: the frame is painted into the window's backing store, sent to the server
// and waited for. It is timed against a plain copy of the frame's dirty region in device pixels.
//
// The device pixel ratio is the one Qt scales the screen to: bench/run-all.sh runs this under
// Xvfb once with QT_SCALE_FACTOR=1 and once with 2. Without an X server it skips, saying so.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/desktop_host_services.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "desktop/window_settings.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "paired_rounds.h"
#include "region_copy.h"
#if defined(KESTRANCE_HAVE_XCB_SHM)
#include "xcb_shm_floor.h"
#endif

namespace {

using namespace kestrance;
using desktop::MainWindow;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kBlock = 5;
constexpr const char* kCopy = "copy of its dirty region in device pixels";
// A frame that is not painted within this many turns of the event loop is taken as lost.
constexpr int kTurnsForAPaint = 1000;
// Longer than the window waits after a resize before it lays the table out again.
constexpr int kSettleMs = 400;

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

// One frame: a mouse move (the button held) sent to the widget, then the event loop until the
// widget has painted again. The loop paints the dirty region into the backing store and sends it
// to the server, as it would in the running game; the round trip waits until the server has it.
// A paint that Qt defers to a later turn of the loop counts in the frame's time too. False when
// no paint came.
bool moveAndAwaitPaint(QWidget& widget, QPointF at, const int& paints) {
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  const int before = paints;
  QCoreApplication::sendEvent(&widget, &move);
  int turns = 0;
  do {
    QCoreApplication::processEvents();
    QGuiApplication::sync();
  } while (paints == before && ++turns < kTurnsForAPaint);
  return paints != before;
}

// The dirty region, in device pixels, of the last frame the table benchmark measured at Fit.
std::vector<QRect> fitRegion;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The least a widget frame can cost on this X server: a bare widget that, at each mouse move,
// asks for the same region to be repainted and copies a prepared picture of the table into it.
class FloorWidget final : public QWidget {
 public:
  FloorWidget(const QImage& picture, const std::vector<QRect>& deviceRegion) : picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const double ratio = picture.devicePixelRatio();
    for (const QRect& r : deviceRegion) {
      region_ += QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
    }
  }
  int paints = 0;

 protected:
  void mouseMoveEvent(QMouseEvent* /*event*/) override { update(region_); }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) {
      painter.drawImage(r.topLeft(), picture_,
                        QRectF(QPointF(r.topLeft()) * picture_.devicePixelRatio(),
                               QSizeF(r.size()) * picture_.devicePixelRatio()));
    }
    ++paints;
  }

 private:
  QImage picture_;
  QRegion region_;
};

// The floor under DesktopDragFrame at Fit: the same region, repainted by FloorWidget, sent to the
// server and waited for the same way, against the same copy. What the table's frame costs above
// it is the game's, the engine's and the window's; the floor itself is Qt's and the server's.
void QtWidgetFloorFrame(benchmark::State& state, bench::Limits limits) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return state.SkipWithError("no X server: run under Xvfb (bench/run-all.sh does)");
  }
  if (fitRegion.empty()) {
    return state.SkipWithError("runs after DesktopDragFrame at Fit, whose region it repaints");
  }
  const double ratio = qApp->devicePixelRatio();
  QImage picture(QSize(kWidth, kHeight) * ratio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor(0, 96, 48));
  FloorWidget widget(picture, fitRegion);
  widget.resize(kWidth, kHeight);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) {
    return state.SkipWithError("the widget did not come up");
  }
  QTest::qWait(kSettleMs);
  bool painted = true;
  const auto frame = [&] {
    painted =
        moveAndAwaitPaint(widget, QPointF(kWidth / 2.0, kHeight / 2.0), widget.paints) && painted;
  };
  frame();
  const QImage from = picture.copy();
  QImage to = from.copy();
  bench::pairedRounds(
      state, frame, [&] { bench::copyRegion(from, to, fitRegion); }, limits);
  if (!painted) state.SkipWithError("a move was not repainted");
  state.counters["ratio"] = ratio;
}

#if defined(KESTRANCE_HAVE_XCB_SHM)
// The floor under QtWidgetFloorFrame: the same region from the same kind of prepared picture, put
// to a window of its own through MIT-SHM and waited for in one round trip, with no toolkit
// (xcb_shm_floor.h). What QtWidgetFloorFrame costs above it is Qt's.
void RawXcbShmFloorFrame(benchmark::State& state, bench::Limits limits) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return state.SkipWithError("no X server: run under Xvfb (bench/run-all.sh does)");
  }
  if (fitRegion.empty()) {
    return state.SkipWithError("runs after DesktopDragFrame at Fit, whose region it repaints");
  }
  const double ratio = qApp->devicePixelRatio();
  QImage picture(QSize(kWidth, kHeight) * ratio, QImage::Format_RGB32);
  picture.fill(QColor(0, 96, 48));
  bench::XcbShmFloor floor(picture.size());
  if (!floor.isReady()) return state.SkipWithError("the X server took no MIT-SHM window");
  bool ok = floor.frame(picture, fitRegion);
  const QImage from = picture.copy();
  QImage to = from.copy();
  bench::pairedRounds(
      state, [&] { ok = floor.frame(picture, fitRegion) && ok; },
      [&] { bench::copyRegion(from, to, fitRegion); }, limits);
  if (!ok) state.SkipWithError("the connection to the X server failed");
  state.counters["ratio"] = ratio;
}
#endif

// What a DesktopDragFrame is timed against: the copy of its region, or the widget floor's frame of
// that region (QtWidgetFloorFrame's widget), in alternating rounds of the same run.
enum class Against { Copy, WidgetFloor };

void DesktopDragFrame(benchmark::State& state, desktop::ZoomChoice zoomChoice, Against against,
                      bench::Limits limits) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return state.SkipWithError("no X server: run under Xvfb (bench/run-all.sh does)");
  }
  QSettings().clear();
  desktop::WindowSettings().setZoom(zoomChoice);
  MainWindow window(desktop::makeGamePlayComponent(), {.screenWidth = kWidth});
  window.hostServices().fixTimeOfDay(30000.0F);
  window.start();
  // The table itself 1920 x 1080.
  window.resize(kWidth, kHeight + (window.height() - window.table().height()));
  if (!QTest::qWaitForWindowExposed(&window) || window.table().size() != QSize(kWidth, kHeight)) {
    return state.SkipWithError("the window did not come up at 1920 x 1080");
  }
  // The window lays the table out again a moment after its size last changed (a replay of the
  // game that ends any drag); dealing once that has happened, the block below stays in hand on
  // the table the frames are measured on.
  QTest::qWait(kSettleMs);
  window.deal();
  QCoreApplication::processEvents();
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
  if (column.size() != 7) return state.SkipWithError("column 7 was not dealt seven cards");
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
  if (!QTest::qWaitFor([&] { return engine->model().held().cards().size() == kBlock; }, 2000)) {
    return state.SkipWithError("the press did not lift a block of five");
  }

  PaintCounter counter;
  table.installEventFilter(&counter);
  bool painted = true;
  int step = 0;
  const auto frame = [&] {
    // To and fro, a few logical pixels a frame, as a hand moves a mouse.
    const QPointF at(grip.x() + (step % 2 == 0 ? 7 : 0), grip.y() + 200 + (step % 2 == 0 ? 3 : 0));
    ++step;
    painted = moveAndAwaitPaint(table, at, counter.paints) && painted;
  };
  frame();

  // The dirty region of one frame in device pixels; every frame of the to and fro has as much.
  std::vector<QRect> region;
  const auto connection = QObject::connect(
      &table, &desktop::TableWidget::surfaceChanged,
      [&](const QRect& logical) { region.push_back(table.surface()->deviceRectOf(logical)); });
  frame();
  QObject::disconnect(connection);
  if (region.empty() || !painted) return state.SkipWithError("a move was not repainted");
  std::int64_t pixels = 0;
  for (const QRect& r : region) pixels += std::int64_t{r.width()} * r.height();
  const QImage from = table.surface()->felt();
  QImage to = from.copy();

  if (against == Against::Copy) {
    bench::pairedRounds(
        state, frame, [&] { bench::copyRegion(from, to, region); }, limits);
  } else {
    // A window of the widget floor beside the table's, both on the server through every round.
    // Side by side (bench/run-all.sh gives the screen room for two): a window on top of the
    // other would leave the server less of the other's pixels to take.
    QImage picture = from.copy();
    picture.setDevicePixelRatio(table.devicePixelRatioF());
    FloorWidget floor(picture, region);
    floor.setGeometry(window.geometry().right() + 1, window.geometry().top(), kWidth, kHeight);
    floor.show();
    if (floor.geometry().intersects(window.frameGeometry())) {
      return state.SkipWithError("no room on the screen for the floor's window beside the table's");
    }
    if (!QTest::qWaitForWindowExposed(&floor)) {
      return state.SkipWithError("the floor's widget did not come up");
    }
    QTest::qWait(kSettleMs);
    bool floorPainted = true;
    const auto floorFrame = [&] {
      floorPainted = moveAndAwaitPaint(floor, QPointF(kWidth / 2.0, kHeight / 2.0), floor.paints) &&
                     floorPainted;
    };
    floorFrame();
    frame();
    bench::pairedRounds(state, frame, floorFrame, limits);
    if (!floorPainted) state.SkipWithError("a move of the floor's widget was not repainted");
  }
  table.removeEventFilter(&counter);
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, press);
  if (!painted) return state.SkipWithError("a move was not repainted");
  if (zoomChoice == desktop::ZoomChoice::Fit) fitRegion = region;
  state.counters["ratio"] = table.devicePixelRatioF();
  state.counters["zoom"] = zoom;
  state.counters["pixels"] = static_cast<double>(pixels);
}

}  // namespace

int main(int argc, char** argv) {
  // A real X server or none: the offscreen platform sends no pixels anywhere.
  const bool haveDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (!haveDisplay) {
    std::fputs(
        "kestrance_desktop_benchmarks: DISPLAY is not set, so there is no X server to "
        "measure on; run under Xvfb (bench/run-all.sh does). Skipping.\n",
        stderr);
  }
  qputenv("QT_QPA_PLATFORM", haveDisplay ? "xcb" : "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KestranceBenchmarks"));
  QApplication::setApplicationName(QStringLiteral("desktop-benchmarks"));
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  // Fit is what a 1920-pixel screen gets; 100% shows the fixed costs of a frame beside a small
  // region, for the record.
  const std::string ratio = std::to_string(static_cast<int>(app.devicePixelRatio()));
  benchmark::RegisterBenchmark(("DesktopDragFrame/ratio:" + ratio + "/zoom:Fit").c_str(),
                               DesktopDragFrame, desktop::ZoomChoice::Fit, Against::Copy,
                               bench::Limits{.baseline = kCopy, .ratio = 3})
      ->Apply(bench::asPairedRounds);
  benchmark::RegisterBenchmark(("DesktopDragFrame/ratio:" + ratio + "/zoom:100%").c_str(),
                               DesktopDragFrame, desktop::ZoomChoice::Percent100, Against::Copy,
                               bench::Limits{.baseline = kCopy})
      ->Apply(bench::asPairedRounds);
  // The table's frame against the bare widget's frame of the same region, round for round.
  benchmark::RegisterBenchmark(
      ("DesktopDragFrameVsWidgetFloor/ratio:" + ratio + "/zoom:Fit").c_str(), DesktopDragFrame,
      desktop::ZoomChoice::Fit, Against::WidgetFloor,
      bench::Limits{.baseline = "the widget floor's frame of its region", .ratio = 1.3})
      ->Apply(bench::asPairedRounds);
  // After the Fit row, whose region it repaints; no limit: it is what any widget frame costs here.
  benchmark::RegisterBenchmark(("QtWidgetFloorFrame/ratio:" + ratio + "/zoom:Fit").c_str(),
                               QtWidgetFloorFrame, bench::Limits{.baseline = kCopy})
      ->Apply(bench::asPairedRounds);
#if defined(KESTRANCE_HAVE_XCB_SHM)
  // The display path's floor under that one, with no toolkit: measured only.
  benchmark::RegisterBenchmark(("RawXcbShmFloorFrame/ratio:" + ratio + "/zoom:Fit").c_str(),
                               RawXcbShmFloorFrame, bench::Limits{.baseline = kCopy})
      ->Apply(bench::asPairedRounds);
#endif
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
