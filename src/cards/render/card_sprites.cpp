// SPDX-License-Identifier: MIT
#include "card_sprites.h"

#include <cmath>
#include <utility>

#include "kestrance/cards/card_picture.h"

namespace kestrance::cards {

// Keeps one sprite per face, back and symbol, filled in on the first request and handed out by
// reference from the object's own members. An empty sprite marks one not drawn yet. The full image
// is a temporary that lasts only until the sprite has been assigned from it.
CardSprites::CardSprites(double scale, std::shared_ptr<const Deck> deck)
    : scale_(scale),
      size_(static_cast<int>(std::lround(kCardWidth * scale)),
            static_cast<int>(std::lround(kCardHeight * scale))),
      deck_(std::move(deck)) {}

const Sprite& CardSprites::face(CardId card) {
  Sprite& sprite = faces_[static_cast<std::size_t>(card)];
  if (sprite.isEmpty()) {
    sprite.assign(drawCardPicture(*deck_, card, CardSide::Face, size_), Sprite::Storage::Compact);
  }
  return sprite;
}

const Sprite& CardSprites::back() {
  if (back_.isEmpty()) {
    back_.assign(drawCardPicture(*deck_, kNoId, CardSide::Back, size_), Sprite::Storage::Compact);
  }
  return back_;
}

const Sprite& CardSprites::symbol(SymbolPicture picture) {
  Sprite& sprite = symbols_[static_cast<std::size_t>(picture)];
  if (sprite.isEmpty()) {
    sprite.assign(drawSymbolPicture(picture, size_), Sprite::Storage::Compact);
  }
  return sprite;
}

const Sprite& CardSprites::of(const TableModel& table, CardId id) {
  // A symbol is settled before faceUp is looked at, so its facing has no effect on what is shown.
  const IdState& s = table.state(id);
  if (isSymbol(id)) return symbol(s.picture);
  return s.faceUp ? face(id) : back();
}

}  // namespace kestrance::cards
