#pragma once

#include <QImage>
#include <QSize>
#include <array>

#include "kestrance/cards/card_ids.h"

namespace kestrance::cards {

// The pictures of every card face, the back and the symbol pictures at one scale, drawn on first
// use and kept: placing a card is then one blit.
class CardPictures {
 public:
  explicit CardPictures(double scale);

  [[nodiscard]] double scale() const noexcept { return scale_; }
  // The device size of every picture: a card's box at this scale.
  [[nodiscard]] QSize size() const noexcept { return size_; }

  const QImage& face(CardId card);
  const QImage& back();
  const QImage& symbol(SymbolPicture picture);

 private:
  template <class Paint>
  QImage draw(Paint&& paint) const;

  double scale_;
  QSize size_;
  std::array<QImage, kLastCard + 1> faces_;
  QImage back_;
  std::array<QImage, 4> symbols_;
};

}  // namespace kestrance::cards
