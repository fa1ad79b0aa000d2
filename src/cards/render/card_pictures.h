// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <memory>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/deck.h"
#include "kestrance/cards/table_model.h"

namespace kestrance::cards {

// The pictures of every card face, the back and the symbol pictures of one deck at one scale,
// drawn on first use and kept as images (the web page's card sheets; the renderer keeps compact
// sprites of its own, card_sprites.h).
class CardPictures {
 public:
  CardPictures(double scale, std::shared_ptr<const Deck> deck);
  // In the engine's own drawn deck.
  explicit CardPictures(double scale) : CardPictures(scale, drawnDeck()) {}

  [[nodiscard]] double scale() const noexcept { return scale_; }
  // The device size of every picture: a card's box at this scale, in whole pixels.
  [[nodiscard]] QSize size() const noexcept { return size_; }

  const QImage& face(CardId card);
  const QImage& back();
  const QImage& symbol(SymbolPicture picture);

 private:
  double scale_;
  QSize size_;
  std::shared_ptr<const Deck> deck_;
  std::array<QImage, kLastCard + 1> faces_;
  QImage back_;
  std::array<QImage, 4> symbols_;
};

// What the table shows for an id, at its place or in the hand: its face or back, or a slot
// symbol's picture.
const QImage& pictureOf(CardPictures& pictures, const TableModel& table, CardId id);

}  // namespace kestrance::cards
