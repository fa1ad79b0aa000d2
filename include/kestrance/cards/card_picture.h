// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/deck.h"

namespace kestrance::cards {

// One card's picture as the table shows it, `pixels` large (any size; the card's box is stretched
// to it), on a transparent premultiplied ARGB image: the face of a card 1 to 52 or the deck's back,
// and the engine's own slot symbol pictures. The table's renderer draws with these, once per
// scale; tools call them too, e.g. to build a sprite sheet from the same deck (docs/cards.md).
// A QGuiApplication must exist (fonts). A face of an id that is not a card throws
// std::invalid_argument.
enum class CardSide { Face, Back };
[[nodiscard]] QImage drawCardPicture(const Deck& deck, CardId card, CardSide side, QSize pixels);
[[nodiscard]] QImage drawSymbolPicture(SymbolPicture picture, QSize pixels);

}  // namespace kestrance::cards
