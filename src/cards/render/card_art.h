// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainter>

#include "kestrance/cards/card_ids.h"

namespace kestrance::cards::art {

// The engine's own card designs, drawn with antialiased vector shapes into a card's box of
// kCardWidth x kCardHeight units, on a painter already scaled to the device.
void paintFace(QPainter& painter, CardId card);
void paintBack(QPainter& painter);
void paintSymbol(QPainter& painter, SymbolPicture picture);

// The bare table: a green baize, lighter in the middle.
void paintFelt(QPainter& painter, const QRectF& area);

// The compact corner index: the rank with a small suit beside it, 12.5 units high, so that both
// show in the strip of 16 units that the next card of a block leaves visible. Drawn by our faces
// at kCornerIndexAt, and over an SVG deck's corner where its own index does not fit there.
inline constexpr QPointF kCornerIndexAt(1.0, 2.0);
[[nodiscard]] QRectF cornerIndexBox(QPointF at);
void paintCornerIndex(QPainter& painter, CardId card, QPointF at);
// A card's suit mark in its ink, filling box.
void paintSuit(QPainter& painter, CardId card, const QRectF& box);
// Red or black: the colour a card's index and pips are drawn in.
[[nodiscard]] QColor inkOf(CardId card);

}  // namespace kestrance::cards::art
