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

QRect cornerPixels() {
  return {0, 0, static_cast<int>(kCornerWidth * kMeasureScale),
          static_cast<int>(kCornerHeight * kMeasureScale)};
}

bool differs(QRgb a, QRgb b) {
  const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
  return d > 64;
}

// Where two faces differ within the corner, in card units; empty where they hardly do.
QRectF differenceBox(const QImage& a, const QImage& b) {
  const QRect corner = cornerPixels();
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
  constexpr double s = kMeasureScale;
  return {left / s, top / s, (right + 1 - left) / s, (bottom + 1 - top) / s};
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
    const double size = std::clamp(index.rank.height() * 0.62, 5.5, 7.0);
    const double top = std::min(index.rank.top() + 0.25, kBlockSpacing - 0.75 - size);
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
  painter.drawRoundedRect(index.addition.adjusted(-0.5, -0.5, 0.5, 0.5), 1.5, 1.5);
  painter.restore();
  if (index.fit == CornerIndex::Fit::RankOnly) {
    art::paintSuit(painter, card, index.addition);
  } else {
    art::paintCornerIndex(painter, card, index.addition.topLeft());
  }
}

}  // namespace kestrance::cards
