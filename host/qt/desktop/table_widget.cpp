// SPDX-License-Identifier: MIT
#include "desktop/table_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "desktop/call_failure.h"
#include "desktop/table_handle.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/geometry.h"
#include "kestrance/cards/surface.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

namespace {

// Whole table pixels that cover a length of the widget at a zoom.
std::int32_t tablePixels(int logical, double zoom) {
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::ceil(logical / zoom - 1e-9)));
}

}  // namespace

TableWidget::TableWidget(GameComponent& game, QWidget* parent)
    : QWidget(parent), game_(game), hdc_(newTableHandle()) {
  // Moves without a button are the game's too.
  setMouseTracking(true);
  // Every pixel asked for is painted from the surface.
  setAttribute(Qt::WA_OpaquePaintEvent);
  winTimer_.setTimerType(Qt::PreciseTimer);
  connect(&winTimer_, &QTimer::timeout, this, &TableWidget::tickWinDisplay);
  game_.setWinListener([this] { startWinDisplay(); });
}

TableWidget::~TableWidget() {
  game_.setWinListener({});
  cards::unregisterSurface(hdc_);
}

void TableWidget::setZoom(double zoom) {
  if (!(zoom > 0) || (zoom == zoom_ && surface_)) return;
  zoom_ = zoom;
  rebuildSurface();
}

void TableWidget::rebuildSurface() {
  const cards::Size table{tablePixels(width(), zoom_), tablePixels(height(), zoom_)};
  shownPixels_ = QImage();  // it reads the old surface's pixels
  auto surface = std::make_shared<cards::Surface>(table, zoom_, devicePixelRatioF());
  surface->setChangedCallback([this](const QRect& rect) {
    update(rect);
    emit surfaceChanged(rect);
  });
  surface_ = surface;
  cards::registerSurface(hdc_, std::move(surface));
  // The new surface shows bare felt until the engine draws the table on it again.
  if (const auto engine = game_.cardEngine()) engine->repaint(hdc_);
  update();
}

void TableWidget::redrawTable() {
  if (const auto engine = game_.cardEngine()) engine->repaint(hdc_);
}

void TableWidget::resizeEvent(QResizeEvent* /*event*/) {
  if (surface_ && surface_->tableSize().width == tablePixels(width(), zoom_) &&
      surface_->tableSize().height == tablePixels(height(), zoom_)) {
    return;
  }
  rebuildSurface();
  emit resized();
}

void TableWidget::paintEvent(QPaintEvent* event) {
  // The window may have moved to a screen of another pixel density since the surface was made.
  if (!surface_ || surface_->devicePixelRatio() != devicePixelRatioF()) rebuildSurface();
  QPainter painter(this);
  const QImage& pixels = surface_->image();
  const double ratio = surface_->devicePixelRatio();
  // The surface's pixels, read in place, marked as device pixels of this ratio: the painter then
  // copies them one for one, where a target rectangle in logical units would have it resample
  // them through its scaling on a dense screen. Made again only when the pixels moved.
  if (shownPixels_.constBits() != pixels.constBits() || shownPixels_.size() != pixels.size()) {
    shownPixels_ = QImage(pixels.constBits(), pixels.width(), pixels.height(),
                          pixels.bytesPerLine(), pixels.format());
    shownPixels_.setDevicePixelRatio(ratio);
  }
  for (const QRect& rect : event->region()) {
    const QRect source = surface_->deviceRectOf(rect);
    if (source.isEmpty()) continue;
    painter.drawImage(QPointF(source.x() / ratio, source.y() / ratio), shownPixels_, source);
  }
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
  // A press ends the winning display; the engine stops it at the same press.
  stopWinDisplay();
  press(*event);
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
  forward(&GameComponent::Form_MouseMove, "Form_MouseMove", *event);
}

void TableWidget::mouseReleaseEvent(QMouseEvent* event) {
  forward(&GameComponent::Form_MouseUp, "Form_MouseUp", *event);
}

// The second press of a double-click arrives as this event. The game gets it as Form_DblClick (so
// it sees press, release, double-click, release) only when both presses found the same card and
// nothing on the table changed between them; after a press that turned, dealt or moved something
// it is a press, so a quick drag of the card just turned, or quick clicks on the stock, all count.
void TableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (const game::Session* session = game_.session()) {
    if (!doubleClicks_.isDoubleClick(session->board(), idAt(event->position()))) {
      press(*event);
      return;
    }
  }
  doubleClicks_.forget();
  check("Form_DblClick", game_.Form_DblClick(hdc_));
}

void TableWidget::press(const QMouseEvent& event) {
  if (const game::Session* session = game_.session()) {
    doubleClicks_.pressed(session->board(), idAt(event.position()));
  }
  forward(&GameComponent::Form_MouseDown, "Form_MouseDown", event);
}

std::int16_t TableWidget::idAt(QPointF point) const {
  const auto engine = game_.cardEngine();
  if (!engine) return 0;
  return static_cast<std::int16_t>(
      engine->model().topmostEnabledAt({point.x() / zoom_, point.y() / zoom_}));
}

void TableWidget::forward(MouseMethod method, std::string_view name, const QMouseEvent& event) {
  MouseArguments args = mouseArguments(event, zoom_);
  check(name, (game_.*method)(hdc_, args.button, args.shift, args.x, args.y));
}

void TableWidget::check(std::string_view method, Status status) {
  if (const auto message = describeFailure(method, status)) emit callFailed(*message);
}

void TableWidget::startWinDisplay() {
  if (winTimer_.isActive()) return;
  // One step of the display per frame of the screen that shows it.
  const double rate = screen() != nullptr ? screen()->refreshRate() : 60.0;
  winTimer_.start(std::max(1, static_cast<int>(std::lround(1000.0 / (rate > 0 ? rate : 60.0)))));
}

void TableWidget::tickWinDisplay() {
  const auto engine = game_.cardEngine();
  if (!engine || !engine->tickWinDisplay()) winTimer_.stop();
}

void TableWidget::stopWinDisplay() { winTimer_.stop(); }

}  // namespace kestrance::desktop
