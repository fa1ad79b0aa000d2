#include "card_pictures.h"

#include <QPainter>
#include <cmath>

#include "card_art.h"

namespace kestrance::cards {

CardPictures::CardPictures(double scale)
    : scale_(scale),
      size_(static_cast<int>(std::lround(kCardWidth * scale)),
            static_cast<int>(std::lround(kCardHeight * scale))) {}

template <class Paint>
QImage CardPictures::draw(Paint&& paint) const {
  QImage image(size_, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Whole device pixels per picture, so the box may stretch by a fraction of a pixel.
  painter.scale(static_cast<double>(size_.width()) / kCardWidth,
                static_cast<double>(size_.height()) / kCardHeight);
  paint(painter);
  return image;
}

const QImage& CardPictures::face(CardId card) {
  auto& image = faces_[static_cast<std::size_t>(card)];
  if (image.isNull()) image = draw([card](QPainter& p) { art::paintFace(p, card); });
  return image;
}

const QImage& CardPictures::back() {
  if (back_.isNull()) back_ = draw([](QPainter& p) { art::paintBack(p); });
  return back_;
}

const QImage& CardPictures::symbol(SymbolPicture picture) {
  auto& image = symbols_[static_cast<std::size_t>(picture)];
  if (image.isNull()) image = draw([picture](QPainter& p) { art::paintSymbol(p, picture); });
  return image;
}

}  // namespace kestrance::cards
