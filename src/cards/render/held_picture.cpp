// SPDX-License-Identifier: MIT
#include "held_picture.h"

#include "kestrance/cards/surface.h"

namespace kestrance::cards {

// Composes the held cards into one canvas and hands it out as a sprite, reusing the last one while
// isMadeFor finds the recorded cards and the sprite source unchanged. Otherwise of() records them
// anew, sizes the canvas from the surface's offsets and draws the cards in held order.
HeldPicture::Card HeldPicture::cardOf(const TableModel& table, CardId id) {
  const IdState& s = table.state(id);
  return {id, s.faceUp, s.picture};
}

bool HeldPicture::isMadeFor(const TableModel& table, const CardSprites& pictures) const {
  const auto held = table.held().cards();
  if (&pictures != pictures_ || held.size() != cards_.size()) return false;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (cards_[i] != cardOf(table, held[i])) return false;
  }
  return true;
}

const Sprite& HeldPicture::of(const TableModel& table, const Surface& surface,
                              CardSprites& pictures) {
  if (isMadeFor(table, pictures)) return sprite_;
  const auto held = table.held().cards();
  cards_.clear();
  for (const CardId id : held) cards_.push_back(cardOf(table, id));
  pictures_ = &pictures;

  const auto offsetOf = [&surface](std::size_t i) {
    return surface.devicePointOf({0, kBlockSpacing * static_cast<std::int32_t>(i)}).y();
  };
  const QSize card = pictures.size();
  // The last card's offset plus one full card. An empty block still gets one card's size, wholly
  // transparent.
  const QSize size(card.width(), card.height() + (held.empty() ? 0 : offsetOf(held.size() - 1)));
  // The sprite lets go of the canvas first, so that the canvas is drawn on in place.
  sprite_.release();
  if (canvas_.size() != size) canvas_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(Qt::transparent);
  auto* rows = reinterpret_cast<std::uint32_t*>(canvas_.bits());
  const auto stride = static_cast<std::size_t>(canvas_.bytesPerLine()) / 4;
  // Each card is drawn over those before it, so a later card hides all but the uncovered strip of
  // the earlier one.
  for (std::size_t i = 0; i < held.size(); ++i) {
    const Sprite& sprite = pictures.of(table, held[i]);
    const int top = offsetOf(i);
    for (int y = 0; y < sprite.height() && top + y < size.height(); ++y) {
      sprite.drawRow(rows + static_cast<std::size_t>(top + y) * stride, y, 0, 0, size.width());
    }
  }
  sprite_.assign(canvas_);
  return sprite_;
}

}  // namespace kestrance::cards
