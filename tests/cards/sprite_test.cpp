// SPDX-License-Identifier: MIT
#include "sprite.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "kestrance/cards/card_picture.h"
#include "kestrance/cards/deck.h"

namespace kestrance::cards {
namespace {

struct Picture {
  std::string name;
  QImage image;
};

// Faces of each kind, the back and the symbols at the table's scale and at a dense Fit, and a
// picture with a hole and colours that change every pixel.
std::vector<Picture> pictures() {
  std::vector<Picture> all;
  for (const double scale : {1.0, 4.7}) {
    const QSize size(static_cast<int>(std::lround(kCardWidth * scale)),
                     static_cast<int>(std::lround(kCardHeight * scale)));
    const auto at = " at " + std::to_string(scale);
    for (const CardId card : {1, 10, 24, 39, 52}) {
      all.push_back({"face " + std::to_string(card) + at,
                     drawCardPicture(*drawnDeck(), card, CardSide::Face, size)});
    }
    all.push_back({"back" + at, drawCardPicture(*drawnDeck(), kNoId, CardSide::Back, size)});
    for (const int symbol : {0, 1, 2, 3}) {
      all.push_back({"symbol " + std::to_string(symbol) + at,
                     drawSymbolPicture(static_cast<SymbolPicture>(symbol), size)});
    }
  }
  QImage noisy(40, 30, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < noisy.height(); ++y) {
    for (int x = 0; x < noisy.width(); ++x) {
      const bool hole = x > 10 && x < 20 && y > 5 && y < 25;
      const int alpha = hole ? 0 : (x + y) % 7 == 0 ? 128 : 255;
      noisy.setPixel(
          x, y,
          qPremultiply(qRgba((x * 37) % 256, (y * 11) % 256, x < 30 ? 200 : x * y % 256, alpha)));
    }
  }
  all.push_back({"noisy", noisy});
  return all;
}

// A compact sprite keeps every pixel: drawn over the same opaque rows, in whole and in part, it
// leaves them as the sprite that shares the picture's pixels does, and it gives the picture back.
TEST(Sprite, ACompactSpriteDrawsWhatTheSharedOneDraws) {
  for (const Picture& p : pictures()) {
    const Sprite shared(p.image);
    const Sprite compact(p.image, Sprite::Storage::Compact);
    ASSERT_TRUE(shared.isShared());
    ASSERT_FALSE(compact.isShared()) << p.name;
    EXPECT_EQ(compact.toImage(), p.image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << p.name;
    const int w = p.image.width();
    // The sprite 3 pixels into a row of its width and 6 more, cut at either side or both.
    for (const auto& [left, right] : std::vector<std::pair<int, int>>{
             {0, w + 6}, {5, w + 6}, {0, w / 2}, {w / 3, w / 3 + 1}, {w - 2, w + 6}}) {
      for (int y = 0; y < p.image.height(); ++y) {
        std::vector<std::uint32_t> a(static_cast<std::size_t>(w) + 6), b;
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = 0xff000000U | (i * 2654435761U >> 8);
        b = a;
        shared.drawRow(a.data(), y, 3, left, right);
        compact.drawRow(b.data(), y, 3, left, right);
        ASSERT_EQ(a, b) << p.name << ", row " << y << ", columns " << left << " to " << right;
      }
    }
  }
}

// What a composition relies on in a band: every row of it is solid or none is, a solid row's
// opaque span is the band's, and the band's cover is opaque on each of its rows.
TEST(Sprite, EachBandsCoverIsOpaqueOnEveryRowOfIt) {
  for (const Picture& p : pictures()) {
    const Sprite sprite(p.image, Sprite::Storage::Compact);
    const QImage image = p.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height(); y = sprite.bandUntil(y)) {
      const int end = sprite.bandUntil(y);
      ASSERT_GT(end, y) << p.name;
      const Span cover = sprite.coverSpan(y);
      for (int r = y; r < end; ++r) {
        EXPECT_EQ(sprite.isSolid(r), sprite.isSolid(y)) << p.name << ", row " << r;
        EXPECT_EQ(sprite.coverSpan(r).begin, cover.begin);
        EXPECT_EQ(sprite.coverSpan(r).end, cover.end);
        if (sprite.isSolid(r)) {
          EXPECT_EQ(sprite.opaqueSpan(r).begin, cover.begin) << p.name << ", row " << r;
          EXPECT_EQ(sprite.opaqueSpan(r).end, cover.end) << p.name << ", row " << r;
        }
        for (int x = cover.begin; x < cover.end; ++x) {
          ASSERT_EQ(qAlpha(image.pixel(x, r)), 255) << p.name << ", row " << r << ", column " << x;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kestrance::cards
