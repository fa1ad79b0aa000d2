// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <array>
#include <memory>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/deck.h"
#include "kestrance/cards/table_model.h"
#include "sprite.h"

namespace kestrance::cards {

// The pictures the renderer composes tables from, for one deck at one scale: every card face, the
// back and the symbol pictures, each drawn on first use and kept as a compact sprite (sprite.h),
// the picture it was drawn in let go.
class CardSprites {
 public:
  CardSprites(double scale, std::shared_ptr<const Deck> deck);

  [[nodiscard]] double scale() const noexcept { return scale_; }
  // The device size of every picture: a card's box at this scale, in whole pixels.
  [[nodiscard]] QSize size() const noexcept { return size_; }

  const Sprite& face(CardId card);
  const Sprite& back();
  const Sprite& symbol(SymbolPicture picture);
  // What the table shows for an id, at its place or in the hand: its face or back, or a slot
  // symbol's picture.
  const Sprite& of(const TableModel& table, CardId id);

 private:
  double scale_;
  QSize size_;
  std::shared_ptr<const Deck> deck_;
  std::array<Sprite, kLastCard + 1> faces_;
  Sprite back_;
  std::array<Sprite, 4> symbols_;
};

}  // namespace kestrance::cards
