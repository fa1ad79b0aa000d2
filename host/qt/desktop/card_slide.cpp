// SPDX-License-Identifier: MIT
#include "desktop/card_slide.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/geometry.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::desktop {
namespace {

const char* const kSlideKey = "view/slideCards";
// At the default slide length of 160 ms this gives about ten frames.
constexpr int kFrameMilliseconds = 15;

// Mouse moves and releases are not listed, so a slide begun by a double-click survives the release
// that follows it.
[[nodiscard]] bool endsASlide(QEvent::Type type) noexcept {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Resize:
      return true;
    default:
      return false;
  }
}

[[nodiscard]] QPointF pointOf(cards::Point p) noexcept { return {double(p.x), double(p.y)}; }

}  // namespace

CardSlide::CardSlide(MainWindow& window, GameHistory& history, QMenu& optionsMenu)
    : QWidget(&window.table()),
      window_(window),
      history_(history),
      enabled_(optionsMenu.addAction(tr("&Animate card moves"))) {
  enabled_->setObjectName(QStringLiteral("actionAnimateMoves"));
  enabled_->setCheckable(true);
  enabled_->setChecked(QSettings().value(kSlideKey, true).toBool());
  connect(enabled_, &QAction::toggled, this, [this](bool on) {
    QSettings().setValue(kSlideKey, on);
    if (!on) finish();
  });
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Every pixel it is asked for is composed, so the table under it is not painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
  timer_.setInterval(kFrameMilliseconds);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &CardSlide::tick);
  window.table().installEventFilter(this);
  window.installEventFilter(this);
  connect(&history_, &GameHistory::changed, this, &CardSlide::tableChanged);
}

std::optional<CardSlide::Layout> CardSlide::layout() const {
  const cards::Surface* surface = window_.table().surface();
  if (surface == nullptr) return std::nullopt;
  return Layout{surface->tableSize(), surface->zoom(), surface->devicePixelRatio()};
}

// A filter runs before the watched widget handles the event, so at a release the engine still
// holds the lifted cards and their ids can be noted for the coming tableChanged.
bool CardSlide::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (endsASlide(event->type())) finish();
  // A release that made no move leaves its ids behind; they must not keep those cards from sliding
  // after the next press.
  if (event->type() == QEvent::MouseButtonPress) droppedByHand_.clear();
  if (event->type() == QEvent::MouseButtonRelease) {
    // A block let go where the player put it: the move it makes lands it there, no slide.
    if (const auto engine = window_.game().cardEngine()) {
      const auto held = engine->model().held().cards();
      droppedByHand_.assign(held.begin(), held.end());
    }
  }
  return false;
}

void CardSlide::tableChanged() {
  const auto engine = window_.game().cardEngine();
  if (!engine) return;
  const cards::TableModel& now = engine->model();
  const auto nowLayout = layout();
  // A new game (dealt afresh, nothing to redo) or a new layout moves every card: no slide.
  const bool newGame =
      history_.journal().deck() != shownDeck_ || (history_.moveCount() == 0 && !history_.canRedo());
  const bool slides = enabled_->isChecked() && shown_ && !newGame && nowLayout == shownLayout_ &&
                      !now.held().isLifted() && !now.winDisplay().isRunning();
  std::vector<Mover> movers;
  if (slides) {
    for (const cards::CardId id : now.zOrder()) {
      if (!cards::isCard(id)) continue;
      const cards::IdState& was = shown_->state(id);
      const cards::IdState& is = now.state(id);
      if (!was.isPlaced() || was.place == is.place) continue;
      if (std::find(droppedByHand_.begin(), droppedByHand_.end(), id) != droppedByHand_.end())
        continue;
      Mover mover{id, pointOf(was.place), pointOf(is.place)};
      // A card already on its way starts again from where it is drawn now.
      for (const Mover& flying : movers_) {
        if (flying.id == id) mover.from = placeNow(flying);
      }
      movers.push_back(mover);
    }
  }
  shown_ = now;
  shownLayout_ = nowLayout;
  shownDeck_ = history_.journal().deck();
  droppedByHand_.clear();
  movers_ = std::move(movers);
  if (movers_.empty()) {
    finish();
    return;
  }
  eased_ = 0;
  // Over what the cards cross: their paths are straight, so the rectangle of where they start
  // and where they land holds them. The first frame composes all of it, landing places and all.
  QRect crossed;
  for (const Mover& mover : movers_) {
    crossed |= logicalRectOf(tableRectAt(mover.from));
    crossed |= logicalRectOf(tableRectAt(mover.to));
  }
  setGeometry(crossed.intersected(window_.table().rect()));
  drawn_ = drawnNow();
  show();
  raise();
  clock_.start();
  timer_.start();
  update();
}

void CardSlide::finish() {
  timer_.stop();
  movers_.clear();
  drawn_ = QRegion();
  frame_ = QImage();                              // a slide's picture of its region
  cards::SurfaceRenderer::shared()->endFlight();  // and the full pictures of its cards
  // The table under the widget shows every card landed.
  hide();
}

void CardSlide::tick() {
  const double t = static_cast<double>(clock_.elapsed()) / milliseconds_;
  if (t >= 1) return finish();
  eased_ = 1 - std::pow(1 - t, 3);  // fast away, gently in
  // What the cards leave and what they reach; nothing else changes.
  const QRegion now = drawnNow();
  update(drawn_ | now);
  drawn_ = now;
}

QPointF CardSlide::placeNow(const Mover& mover) const {
  return mover.from + (mover.to - mover.from) * eased_;
}

cards::Rect CardSlide::tableRectAt(QPointF place) {
  // A table pixel more each way than the card for the fraction of its place.
  return {static_cast<std::int32_t>(std::floor(place.x())) - 1,
          static_cast<std::int32_t>(std::floor(place.y())) - 1, cards::kCardWidth + 3,
          cards::kCardHeight + 3};
}

QRect CardSlide::logicalRectOf(const cards::Rect& tableRect) const {
  const cards::Surface* surface = window_.table().surface();
  if (surface == nullptr) return {};
  return surface->logicalRectOf(surface->deviceRectOf(tableRect));
}

QRegion CardSlide::drawnNow() const {
  QRegion region;
  for (const Mover& mover : movers_) {
    region += logicalRectOf(tableRectAt(placeNow(mover))).translated(-pos());
  }
  return region;
}

void CardSlide::paintEvent(QPaintEvent* event) {
  const cards::Surface* table = window_.table().surface();
  const auto engine = window_.game().cardEngine();
  if (!isSliding() || table == nullptr || !engine) return;
  const double ratio = table->devicePixelRatio();
  const double scale = table->scale();
  flying_.clear();
  for (const Mover& mover : movers_) {
    const QPointF at = placeNow(mover) * scale;
    flying_.push_back({mover.id, QPoint(static_cast<int>(std::lround(at.x())),
                                        static_cast<int>(std::lround(at.y())))});
  }
  // The region's rectangles, in the table's device pixels, composed in one go.
  region_.clear();
  for (const QRect& rect : event->region()) {
    const QRect device = table->deviceRectOf(rect.translated(pos()));
    if (!device.isEmpty()) region_.push_back(device);
  }
  const QRect bounds = cards::SurfaceRenderer::shared()->paintInFlight(*table, engine->model(),
                                                                       flying_, region_, frame_);
  if (bounds.isEmpty()) return;
  frame_.setDevicePixelRatio(ratio);
  QPainter painter(this);
  const QPointF origin = QPointF(pos());
  for (const QRect& device : region_) {
    painter.drawImage(QPointF(device.x() / ratio, device.y() / ratio) - origin, frame_,
                      device.translated(-bounds.topLeft()));
  }
}

}  // namespace kestrance::desktop
