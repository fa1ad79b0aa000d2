// SPDX-License-Identifier: MIT
// The table at the device pixel ratio that the test run gives the screen (QT_SCALE_FACTOR 1, 1.5
// or 2): the surface holds device pixels, and the window shows them one for one, also after the
// small repaints of play.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cmath>

#include "desktop/desktop_host_services.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

using testing::WindowDriver;

// Pixels where two images of the same size differ.
int differingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

TEST(HiDpiTest, TheTableIsDrawnInDevicePixelsAndShownUnscaled) {
  const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  testing::clearSettings();
  MainWindow window(makeGamePlayComponent());
  window.hostServices().fixTimeOfDay(1234.5F);
  window.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.table().devicePixelRatioF(), ratio);

  const cards::Surface* surface = window.table().surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->devicePixelRatio(), ratio);
  EXPECT_EQ(surface->scale(), window.table().zoom() * ratio);
  const QSize widget = window.table().size();
  EXPECT_GE(surface->image().width(), std::floor(widget.width() * ratio));
  EXPECT_GE(surface->image().height(), std::floor(widget.height() * ratio));

  // Cards dealt from the stock repaint small parts of the table.
  const WindowDriver driver(window);
  const cards::TableModel& model = window.game().cardEngine()->model();
  for (int i = 0; i < 3; ++i) {
    const cards::CardId top = model.zOrder().back();  // the stock's top: the card dealt last
    driver.click(driver.onCard(model.state(top).place));
  }
  ASSERT_NE(model.state(model.zOrder().back()).user3, 8) << "the clicks missed the stock";
  QTest::qWait(20);

  // The window's backing store, what the platform puts on the screen, holds device pixels when
  // Qt scales; the table lies in it at its origin, rounded to a whole device pixel.
  const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->devicePixelRatio(), ratio);
  const QPoint origin = (QPointF(window.table().mapTo(&window, QPoint(0, 0))) * ratio).toPoint();
  const QSize shownSize = surface->image().size().boundedTo(store->size() - QSize(0, origin.y()));
  const QImage shown = store->copy(QRect(origin, shownSize)).convertToFormat(QImage::Format_RGB32);
  const QImage drawn =
      surface->image().copy(QRect(QPoint(0, 0), shownSize)).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(differingPixels(drawn, shown), 0) << "the window resampled the table";
}

}  // namespace
}  // namespace kestrance::desktop
