// SPDX-License-Identifier: MIT
#include "kestrance/cards/card_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "card_art.h"

namespace kestrance::cards {

namespace {

template <class Paint>
QImage drawPicture(QSize pixels, Paint&& paint) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  return image;
}

// A deck's card edge seldom falls on a pixel boundary, so its straight sides come out as a ring of
// half-covered pixels, and the table blends every row of every card where it could copy it (a
// tenth more work per repaint). Those pixels are made whole or clear: on an edge along the pixel
// grid that costs no smoothness. The rounded corners keep their antialiasing.
void snapStraightEdges(QImage& image) {
  const int w = image.width();
  const int h = image.height();
  const int corner = std::max(2, static_cast<int>(std::ceil(0.12 * std::min(w, h))));
  constexpr int kDepth = 2;
  const auto snap = [](QRgb& p) {
    const int a = qAlpha(p);
    if (a == 0 || a == 255) return;
    if (a < 128) {
      p = 0;
      return;
    }
    p = qRgba(qRed(p) * 255 / a, qGreen(p) * 255 / a, qBlue(p) * 255 / a, 255);
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const bool cornerRow = y < corner || y >= h - corner;
    for (int x = 0; x < w; ++x) {
      const bool cornerColumn = x < corner || x >= w - corner;
      if (cornerRow && cornerColumn) continue;
      const bool nearSide = x < kDepth || x >= w - kDepth || y < kDepth || y >= h - kDepth;
      if (nearSide) snap(row[x]);
    }
  }
}

}  // namespace

QImage drawCardPicture(const Deck& deck, CardId card, CardSide side, QSize pixels) {
  if (side == CardSide::Face && !isCard(card)) {
    throw std::invalid_argument("a card face is one of the ids 1 to 52, not " +
                                std::to_string(card));
  }
  QImage image = drawPicture(pixels, [&](QPainter& painter, const QRectF& box) {
    if (side == CardSide::Face) {
      deck.paintFace(painter, card, box);
    } else {
      deck.paintBack(painter, box);
    }
  });
  snapStraightEdges(image);
  return image;
}

QImage drawSymbolPicture(SymbolPicture picture, QSize pixels) {
  return drawPicture(pixels, [picture](QPainter& painter, const QRectF& box) {
    // Whole device pixels per picture, so the box may stretch by a fraction of a pixel.
    painter.scale(box.width() / kCardWidth, box.height() / kCardHeight);
    art::paintSymbol(painter, picture);
  });
}

}  // namespace kestrance::cards
