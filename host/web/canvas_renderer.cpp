// SPDX-License-Identifier: MIT
#include "canvas_renderer.h"

#include <algorithm>
#include <cmath>

#include "page_bridge.h"
#include "sheet_layout.h"

namespace kestrance::web {

namespace {

// The picture that the table shows for an id at its place or in the hand.
int pictureOf(const cards::TableModel& table, cards::CardId id) {
  const cards::IdState& s = table.state(id);
  if (cards::isSymbol(id)) return symbolPicture(s.picture);
  return s.faceUp ? facePicture(id) : kBackPicture;
}

void drawPicture(int picture, cards::Point at) { kestrance_canvas_picture(picture, at.x, at.y); }

}  // namespace

// Felt, then every id that reaches into the region bottom to top, then the cards in flight, then
// the block in hand.
void CanvasRenderer::compose(const cards::TableModel& table, const cards::Rect& region) const {
  if (region.isEmpty()) return;
  kestrance_canvas_begin(region.x, region.y, region.width, region.height);
  const auto flying = [this](cards::CardId id) {
    return std::any_of(inFlight_.begin(), inFlight_.end(),
                       [id](const CardInFlight& card) { return card.id == id; });
  };
  for (const cards::CardId id : table.zOrder()) {
    if (!table.isShownAtPlace(id) || flying(id)) continue;
    const cards::Point at = table.state(id).place;
    if (cards::cardRect(at).overlaps(region)) drawPicture(pictureOf(table, id), at);
  }
  for (const CardInFlight& card : inFlight_) {
    // A pixel more each way for the fraction of the place.
    const cards::Rect covers{static_cast<std::int32_t>(std::floor(card.x)),
                             static_cast<std::int32_t>(std::floor(card.y)), cards::kCardWidth + 1,
                             cards::kCardHeight + 1};
    if (covers.overlaps(region)) {
      kestrance_canvas_picture(pictureOf(table, card.id), card.x, card.y);
    }
  }
  const cards::HeldBlock& held = table.held();
  const auto block = held.cards();
  for (std::size_t i = 0; i < block.size(); ++i) {
    const cards::Point at = held.placeOf(i);
    if (cards::cardRect(at).overlaps(region)) drawPicture(pictureOf(table, block[i]), at);
  }
  kestrance_canvas_end();
}

void CanvasRenderer::show(std::int32_t hdc, const cards::TableModel& table,
                          const cards::Damage& damage) {
  if (hdc != hdc_ || damage.isEmpty()) return;
  if (damage.everything() || shown_ != &table) {
    shown_ = &table;
    compose(table, {0, 0, kestrance_canvas_width(), kestrance_canvas_height()});
    return;
  }
  for (const cards::Rect& region : damage.rects()) compose(table, region);
}

void CanvasRenderer::paintPicture(std::int32_t hdc, cards::SymbolPicture picture,
                                  cards::Point place) {
  if (hdc != hdc_) return;
  // On felt, over whatever lies there, as the empty pile's picture hides the pile.
  const cards::Rect area = cards::cardRect(place);
  kestrance_canvas_begin(area.x, area.y, area.width, area.height);
  drawPicture(symbolPicture(picture), place);
  kestrance_canvas_end();
}

void CanvasRenderer::printCard(std::int32_t hdc, const cards::TableModel& table, cards::CardId id,
                               std::span<const cards::Point> places) {
  if (hdc != hdc_ || !cards::isPlaceable(id)) return;
  const int picture = pictureOf(table, id);
  for (const cards::Point p : places) drawPicture(picture, p);
}

std::optional<cards::Size> CanvasRenderer::tableSize(std::int32_t hdc) const {
  if (hdc != hdc_) return std::nullopt;
  return cards::Size{kestrance_canvas_width(), kestrance_canvas_height()};
}

}  // namespace kestrance::web
