// SPDX-License-Identifier: MIT
#include "card_pictures.h"

#include <cmath>
#include <utility>

#include "kestrance/cards/card_picture.h"

namespace kestrance::cards {

// Draws each picture of a deck the first time it is asked for and keeps it, so later calls return
// the stored image. A null QImage marks a picture not drawn yet. The returned references point
// into the object's own members and must not outlive it.
CardPictures::CardPictures(double scale, std::shared_ptr<const Deck> deck)
    : scale_(scale),
      size_(static_cast<int>(std::lround(kCardWidth * scale)),
            static_cast<int>(std::lround(kCardHeight * scale))),
      deck_(std::move(deck)) {}

const QImage& CardPictures::face(CardId card) {
  auto& image = faces_[static_cast<std::size_t>(card)];
  if (image.isNull()) image = drawCardPicture(*deck_, card, CardSide::Face, size_);
  return image;
}

const QImage& CardPictures::back() {
  if (back_.isNull()) back_ = drawCardPicture(*deck_, kNoId, CardSide::Back, size_);
  return back_;
}

const QImage& CardPictures::symbol(SymbolPicture picture) {
  auto& image = symbols_[static_cast<std::size_t>(picture)];
  if (image.isNull()) image = drawSymbolPicture(picture, size_);
  return image;
}

const QImage& pictureOf(CardPictures& pictures, const TableModel& table, CardId id) {
  // The state is needed on both paths: a slot symbol takes its picture from it, a card its facing.
  const IdState& s = table.state(id);
  if (isSymbol(id)) return pictures.symbol(s.picture);
  return s.faceUp ? pictures.face(id) : pictures.back();
}

}  // namespace kestrance::cards
