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

#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::desktop {
namespace {

const char* const kSlideKey = "view/slideCards";
constexpr int kFrameMilliseconds = 15;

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

bool CardSlide::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (endsASlide(event->type())) finish();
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
      Mover mover{id, pointOf(was.place), pointOf(is.place), {}, {}};
      // A card already on its way starts again from where it is drawn now.
      for (const Mover& flying : movers_) {
        if (flying.id == id) mover.from = placeNow(flying);
      }
      movers.push_back(std::move(mover));
    }
  }
  shown_ = now;
  shownLayout_ = nowLayout;
  shownDeck_ = history_.journal().deck();
  droppedByHand_.clear();
  movers_ = std::move(movers);
  spritesReady_ = false;
  if (movers_.empty()) {
    timer_.stop();
    hide();
    return;
  }
  setGeometry(window_.table().rect());
  show();
  raise();
  clock_.start();
  timer_.start();
  update();
}

void CardSlide::finish() {
  if (!isSliding()) return;
  movers_.clear();
  timer_.stop();
  hide();
}

void CardSlide::tick() {
  if (clock_.elapsed() >= milliseconds_) return finish();
  update();
}

QPointF CardSlide::placeNow(const Mover& mover) const {
  const double t = std::clamp(static_cast<double>(clock_.elapsed()) / milliseconds_, 0.0, 1.0);
  const double eased = 1 - std::pow(1 - t, 3);  // fast away, gently in
  return mover.from + (mover.to - mover.from) * eased;
}

void CardSlide::prepareSprites() {
  const cards::Surface* table = window_.table().surface();
  const auto engine = window_.game().cardEngine();
  if (table == nullptr || !engine) return;
  const auto fits = [&](const std::unique_ptr<cards::Surface>& surface) {
    return surface && surface->tableSize() == table->tableSize() &&
           surface->zoom() == table->zoom() &&
           surface->devicePixelRatio() == table->devicePixelRatio();
  };
  for (auto* surface : {&hidden_, &alone_}) {
    if (!fits(*surface)) {
      *surface = std::make_unique<cards::Surface>(table->tableSize(), table->zoom(),
                                                  table->devicePixelRatio());
    }
  }
  const cards::TableModel& now = engine->model();
  hiddenTable_ = now;
  aloneTable_ = now;
  cards::Damage landing;
  for (const Mover& mover : movers_) {
    hiddenTable_.removeCard(mover.id);
    landing.add(cards::cardRect(now.state(mover.id).place));
  }
  for (int id = 1; id < cards::kIdSlots; ++id) {
    const auto isMover = [&](const Mover& m) { return m.id == id; };
    if (cards::isPlaceable(id) && std::none_of(movers_.begin(), movers_.end(), isMover)) {
      aloneTable_.removeCard(static_cast<cards::CardId>(id));
    }
  }
  (void)hiddenTable_.takeDamage();
  (void)aloneTable_.takeDamage();
  const auto renderer = cards::SurfaceRenderer::shared();
  renderer->paint(*hidden_, hiddenTable_, landing);
  renderer->paint(*alone_, aloneTable_, landing);
  for (Mover& mover : movers_) {
    const cards::Point place = now.state(mover.id).place;
    const QRect device = table->deviceRectOf(cards::cardRect(place));
    // The moving cards alone on the felt: the pixels that are not felt are theirs.
    QImage sprite =
        alone_->image().copy(device).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage felt =
        alone_->felt().copy(device).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(sprite.scanLine(y));
      const auto* bare = reinterpret_cast<const QRgb*>(felt.constScanLine(y));
      for (int x = 0; x < sprite.width(); ++x) {
        if (line[x] == bare[x]) line[x] = 0;
      }
    }
    mover.sprite = std::move(sprite);
    mover.spriteOffset = device.topLeft() - table->devicePointOf(place);
  }
  spritesReady_ = true;
}

void CardSlide::paintEvent(QPaintEvent* /*event*/) {
  if (!isSliding()) return;
  if (!spritesReady_) prepareSprites();
  const cards::Surface* table = window_.table().surface();
  if (!spritesReady_ || table == nullptr || !hidden_) return;
  const double ratio = table->devicePixelRatio();
  const double scale = table->scale();
  const auto engine = window_.game().cardEngine();
  if (!engine) return;
  QPainter painter(this);
  // Where the cards will land, the table as it is without them.
  for (const Mover& mover : movers_) {
    const QRect device =
        table->deviceRectOf(cards::cardRect(engine->model().state(mover.id).place));
    QImage patch = hidden_->image().copy(device);
    patch.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(device.x() / ratio, device.y() / ratio), patch);
  }
  for (const Mover& mover : movers_) {
    const QPointF at = placeNow(mover) * scale + QPointF(mover.spriteOffset);
    QImage sprite = mover.sprite;
    sprite.setDevicePixelRatio(ratio);
    painter.drawImage(at / ratio, sprite);
  }
}

}  // namespace kestrance::desktop
