// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QPoint>
#include <QPointF>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <memory>

#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/geometry.h"

namespace kestrance::desktop::testing {

// Drives a window through its platform window, so the events take the road that real mouse
// events take: QTest's pointer, Qt's double-click detection, the widget's handlers.
class WindowDriver {
 public:
  explicit WindowDriver(MainWindow& window) : window_(window) {}

  [[nodiscard]] QWindow* handle() const { return window_.windowHandle(); }
  // A point of the table, in table pixels, as a point of the window.
  [[nodiscard]] QPoint at(QPointF table) const {
    const double zoom = window_.table().zoom();
    return window_.table().mapTo(&window_, QPointF(table.x() * zoom, table.y() * zoom).toPoint());
  }
  // The middle of a card lying at a place.
  [[nodiscard]] QPoint onCard(cards::Point place) const {
    return at(QPointF(place.x + cards::kCardWidth / 2.0, place.y + cards::kCardHeight / 2.0));
  }

  void click(QPoint p) const { QTest::mouseClick(handle(), Qt::LeftButton, {}, p); }
  void doubleClick(QPoint p) const { QTest::mouseDClick(handle(), Qt::LeftButton, {}, p); }
  // A press, moves in steps to the end and a release there.
  void drag(QPoint from, QPoint to, int steps = 4) const {
    QTest::mousePress(handle(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(handle(), from + (to - from) * i / steps);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, to);
  }

 private:
  MainWindow& window_;
};

// Forgets what earlier windows of the test run remembered, and starts the next window at 100%, so
// that a table pixel is a pixel of the window (the default on the test screen, wider than the
// table, would be Fit).
inline void clearSettings() {
  QSettings settings;
  settings.clear();
  settings.setValue(QStringLiteral("view/zoom"), QStringLiteral("100%"));
}

}  // namespace kestrance::desktop::testing

namespace kestrance::desktop::testing {

// Waits until the window is shown and has laid its table out for the size it came up at. The
// window lays the table out again a moment after its size last changed, replaying the game (which
// ends a drag, a slide or a press under way and repaints), so a test that starts before then may
// see its gesture cut short. True when the window came up.
[[nodiscard]] inline bool exposedAndSettled(QWidget& window) {
  constexpr int kSettleMilliseconds = 300;  // three times the window's delay
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(kSettleMilliseconds);
  return true;
}

// Lets the event loop run until the condition holds or the time is up; true when it held.
template <class Condition>
bool waitFor(Condition condition, int milliseconds = 5000) {
  QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

}  // namespace kestrance::desktop::testing
