#pragma once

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

}  // namespace kestrance::cards::art
