// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <functional>

#include "kestrance/cards/card_ids.h"

namespace kestrance::cards {

// How a deck's own top-left index lies, and what the strip of kBlockSpacing units that the next
// card of a block leaves visible shows of it. Boxes are in card units (71 x 96).
struct CornerIndex {
  enum class Fit {
    RankAndSuit,  // both show in the strip: the deck is drawn as it is
    RankOnly,     // the rank shows, its suit lies lower or nowhere: a small suit beside the rank
    Neither,      // no usable index there: the compact index in the corner
  };
  Fit fit = Fit::Neither;
  QRectF rank;      // the ink of the rank, empty where none was found
  QRectF suit;      // the ink of the suit mark, empty where none was found
  QRectF addition;  // where the engine's suit or index goes, for RankOnly and Neither
  QColor paper;     // the card's own ground there
};

// Draws a card face, pixels large, as the deck draws it.
using DrawFace = std::function<QImage(CardId card, QSize pixels)>;

// Measures the index by drawing a few faces large and comparing them: two aces of one colour
// differ only in their suits, two number cards with pips down the middle (2 and 3) only in their
// ranks, so where they differ within the top-left corner is where the deck draws suit and rank.
[[nodiscard]] CornerIndex measureCornerIndex(const DrawFace& draw);

// Adds what the strip lacks to a face the deck drew, on a painter in card units: a suit beside
// the deck's rank, or the compact index, each on a patch of the card's paper (painted only where
// the face is opaque, so a rounded corner stays round).
void paintCompactIndexOver(QPainter& painter, CardId card, const CornerIndex& index);

}  // namespace kestrance::cards
