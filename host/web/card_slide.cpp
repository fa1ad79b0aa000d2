// SPDX-License-Identifier: MIT
#include "card_slide.h"

#include <algorithm>
#include <cmath>

#include "canvas_renderer.h"
#include "kestrance/cards/damage.h"
#include "kestrance/cards/geometry.h"

namespace kestrance::web {

namespace {

// The table pixels a card covers with its top-left at a place that need not be whole.
cards::Rect rectAt(double x, double y) {
  return {static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y)),
          cards::kCardWidth + 1, cards::kCardHeight + 1};
}

}  // namespace

CardSlide::Slide CardSlide::tableChanged(const cards::TableModel& now, const game::DeckOrder& deck,
                                         bool newGame, cards::Size tableSize, bool enabled) {
  const bool slides = enabled && shown_ && !newGame && deck == shownDeck_ &&
                      shownSize_ == tableSize && !now.held().isLifted() &&
                      !now.winDisplay().isRunning();
  const std::vector<cards::Rect> before = drawnRects();
  std::vector<Mover> movers;
  if (slides) {
    for (const cards::CardId id : now.zOrder()) {
      if (!cards::isCard(id)) continue;
      const cards::IdState& was = shown_->state(id);
      const cards::IdState& is = now.state(id);
      if (!was.isPlaced() || !is.isPlaced() || was.place == is.place) continue;
      if (std::find(dropped_.begin(), dropped_.end(), id) != dropped_.end()) continue;
      Mover mover{id, double(was.place.x), double(was.place.y), double(is.place.x),
                  double(is.place.y)};
      // A card already on its way starts again from where it is drawn now.
      for (const Mover& flying : movers_) {
        if (flying.id != id) continue;
        const Drawn at = drawnAt(flying);
        mover.fromX = at.x;
        mover.fromY = at.y;
      }
      movers.push_back(mover);
    }
  }
  shown_ = now;
  shownSize_ = tableSize;
  shownDeck_ = deck;
  dropped_.clear();
  if (!slides) {
    finish(now);
    return Slide::None;
  }
  // Nothing moved (a release after the press that dealt): the slide under way goes on.
  if (movers.empty()) return isSliding() ? Slide::GoesOn : Slide::None;
  movers_ = std::move(movers);
  eased_ = 0;
  // The first frame shows the moving cards where they start, their landing places without them,
  // and any card of a slide before landed.
  std::vector<cards::Rect> covered = before;
  for (const Mover& mover : movers_) covered.push_back(rectAt(mover.toX, mover.toY));
  draw(now, covered);
  return Slide::Started;
}

void CardSlide::droppedByHand(std::span<const cards::CardId> cards) {
  dropped_.assign(cards.begin(), cards.end());
}

void CardSlide::frame(const cards::TableModel& table, double progress) {
  if (!isSliding()) return;
  if (progress >= 1) return finish(table);
  const double t = std::max(0.0, progress);
  const std::vector<cards::Rect> before = drawnRects();
  eased_ = 1 - std::pow(1 - t, 3);  // fast away, gently in
  draw(table, before);
}

void CardSlide::finish(const cards::TableModel& table) {
  if (!isSliding()) return;
  std::vector<cards::Rect> covered = drawnRects();
  for (const Mover& mover : movers_) covered.push_back(rectAt(mover.toX, mover.toY));
  movers_.clear();
  draw(table, covered);
}

CardSlide::Drawn CardSlide::drawnAt(const Mover& mover) const noexcept {
  return {mover.fromX + (mover.toX - mover.fromX) * eased_,
          mover.fromY + (mover.toY - mover.fromY) * eased_};
}

std::vector<cards::Rect> CardSlide::drawnRects() const {
  std::vector<cards::Rect> rects;
  rects.reserve(movers_.size());
  for (const Mover& mover : movers_) {
    const Drawn at = drawnAt(mover);
    rects.push_back(rectAt(at.x, at.y));
  }
  return rects;
}

void CardSlide::draw(const cards::TableModel& table, std::span<const cards::Rect> before) {
  std::vector<CanvasRenderer::CardInFlight> flying;
  flying.reserve(movers_.size());
  cards::Damage damage;
  for (const cards::Rect& rect : before) damage.add(rect);
  for (const Mover& mover : movers_) {
    const Drawn at = drawnAt(mover);
    flying.push_back({mover.id, at.x, at.y});
    damage.add(rectAt(at.x, at.y));
  }
  renderer_.setInFlight(std::move(flying));
  renderer_.show(hdc_, table, damage);
}

}  // namespace kestrance::web
