// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <memory>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/deck.h"

namespace kestrance::cards {

// The pictures of every card face, the back and the symbol pictures of one deck at one scale,
// drawn on first use and kept: placing a card is then one blit.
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

}  // namespace kestrance::cards
