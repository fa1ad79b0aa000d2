// SPDX-License-Identifier: MIT
#include "corner_index.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "card_art.h"

namespace kestrance::cards {

namespace {

// Faces are measured four times their size, so a box is found to a quarter of a unit.
constexpr int kMeasureScale = 4;
// The top-left corner where an index lies: a quarter of the width, half the height.
constexpr double kCornerWidth = kCardWidth * 0.25;
constexpr double kCornerHeight = kCardHeight * 0.5;
// Fewer differing pixels than this are antialiasing, not a mark.
constexpr int kLeastMarkPixels = 12;

constexpr CardId cardOf(int suit, int value) { return static_cast<CardId>(suit * 13 + value); }

const QRectF kCorner(0, 0, kCornerWidth, kCornerHeight);

QRect pixelsOf(const QRectF& area) {
  return {static_cast<int>(area.left() * kMeasureScale),
          static_cast<int>(area.top() * kMeasureScale),
          static_cast<int>(area.width() * kMeasureScale),
          static_cast<int>(area.height() * kMeasureScale)};
}

bool differs(QRgb a, QRgb b) {
  const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
  return d > 64;
}

// Where two faces differ within an area (the corner unless told), in card units; empty where they
// hardly do.
QRectF differenceBox(const QImage& a, const QImage& b, const QRectF& area = kCorner) {
  const QRect corner = pixelsOf(area);
  int left = corner.right() + 1, top = corner.bottom() + 1, right = -1, bottom = -1, count = 0;
  for (int y = corner.top(); y <= corner.bottom(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = corner.left(); x <= corner.right(); ++x) {
      if (!differs(rowA[x], rowB[x])) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (count < kLeastMarkPixels) return {};
  const auto units = [](int pixels) { return static_cast<double>(pixels) / kMeasureScale; };
  return {units(left), units(top), units(right + 1 - left), units(bottom + 1 - top)};
}

// The mean colour of a box of a face: the card's ground where the box is blank.
QColor meanColour(const QImage& face, const QRectF& box) {
  const QRect pixels = QRectF(box.topLeft() * kMeasureScale, box.size() * kMeasureScale)
                           .toAlignedRect()
                           .intersected(face.rect());
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      if (qAlpha(row[x]) != 255) continue;
      r += qRed(row[x]);
      g += qGreen(row[x]);
      b += qBlue(row[x]);
      ++n;
    }
  }
  if (n == 0) return Qt::white;
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The lowest a mark may reach and still show in the strip; a quarter unit to spare, as the next
// card's edge is antialiased.
constexpr double kStripBottom = kBlockSpacing + 0.25;

// A rank that reads in the strip: low enough, and of a glyph's size (a larger box means the faces
// differ in more than their ranks there, and the box is no rank).
bool rankReads(const QRectF& rank) {
  return !rank.isEmpty() && rank.bottom() <= kStripBottom && rank.height() <= 14 &&
         rank.width() <= 13;
}

}  // namespace

CornerIndex measureCornerIndex(const DrawFace& draw) {
  const QSize pixels(kCardWidth * kMeasureScale, kCardHeight * kMeasureScale);
  enum { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
  const QImage twoClubs = draw(cardOf(Clubs, 2), pixels);
  const QImage twoSpades = draw(cardOf(Spades, 2), pixels);
  const QImage twoDiamonds = draw(cardOf(Diamonds, 2), pixels);
  const QImage twoHearts = draw(cardOf(Hearts, 2), pixels);
  const QImage threeClubs = draw(cardOf(Clubs, 3), pixels);
  const QImage threeHearts = draw(cardOf(Hearts, 3), pixels);
  const QImage tenClubs = draw(cardOf(Clubs, 10), pixels);

  CornerIndex index;
  index.suit = differenceBox(twoClubs, twoSpades).united(differenceBox(twoDiamonds, twoHearts));
  index.rank = differenceBox(twoClubs, threeClubs).united(differenceBox(twoHearts, threeHearts));
  if (!rankReads(index.rank)) {
    index.fit = CornerIndex::Fit::Neither;
    index.addition = art::cornerIndexBox(art::kCornerIndexAt);
  } else if (!index.suit.isEmpty() && index.suit.bottom() <= kStripBottom) {
    index.fit = CornerIndex::Fit::RankAndSuit;
  } else {
    index.fit = CornerIndex::Fit::RankOnly;
    // Beside the widest rank, the 10, level with the rank's top: a mark there keeps clear of the
    // pips below, which start lower than the rank ends.
    const QRectF ten =
        differenceBox(tenClubs, twoClubs)
            .intersected(QRectF(0, index.rank.top(), kCornerWidth, index.rank.height()));
    const double right = std::max(index.rank.right(), ten.isEmpty() ? 0.0 : ten.right());
    // As large as the rank allows, but above the top-left pips of the 4s and the 10s, which lie
    // beside and below the index (each suit's pip reaches up as far as its shape does).
    const QRectF besideRank(right, 0, kCardWidth * 0.45 - right, kCornerHeight);
    double room = kBlockSpacing - 0.75;
    for (int suit = Clubs; suit <= Spades; ++suit) {
      const QImage two = suit == Clubs ? twoClubs : draw(cardOf(suit, 2), pixels);
      for (const int value : {4, 10}) {
        const QRectF pip = differenceBox(draw(cardOf(suit, value), pixels), two, besideRank);
        if (!pip.isEmpty()) room = std::min(room, pip.top() - 0.75);
      }
    }
    const double top = index.rank.top() + 0.25;
    const double size = std::clamp(std::min(index.rank.height() * 0.75, room - top), 5.0, 8.0);
    index.addition = QRectF(right + 1.0, top, size * 0.95, size);
  }
  index.paper = meanColour(twoClubs, index.addition);
  return index;
}

void paintCompactIndexOver(QPainter& painter, CardId card, const CornerIndex& index) {
  if (index.fit == CornerIndex::Fit::RankAndSuit) return;
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.setPen(Qt::NoPen);
  painter.setBrush(index.paper);
  // Half a unit of paper around the mark, but none to its left: the compact index sits one unit
  // from the card's edge, and the card's border there stays the deck's own.
  painter.drawRoundedRect(index.addition.adjusted(0, -0.5, 0.5, 0.5), 1.5, 1.5);
  painter.restore();
  if (index.fit == CornerIndex::Fit::RankOnly) {
    art::paintSuit(painter, card, index.addition);
  } else {
    art::paintCornerIndex(painter, card, index.addition.topLeft());
  }
}

}  // namespace kestrance::cards
