// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <vector>

#include "card_sprites.h"
#include "kestrance/cards/table_model.h"
#include "sprite.h"

namespace kestrance::cards {

class Surface;

// The block in the player's hand as one picture: its cards composed once, when it is lifted (or
// when one of them turns), so that every frame of the drag draws one sprite, opaque but for its
// outer corners. The cards lie kBlockSpacing table pixels apart, rounded to device pixels once for
// the whole block, so the picture holds wherever the block is drawn.
class HeldPicture {
 public:
  // The picture of the table's held block at the surface's scale; made anew only when the block,
  // a picture in it or the scale differs from the last one made.
  const Sprite& of(const TableModel& table, const Surface& surface, CardSprites& pictures);

 private:
  // What decides an id's picture: its face, or a symbol's picture.
  struct Card {
    CardId id;
    bool faceUp;
    SymbolPicture picture;
    friend bool operator==(const Card&, const Card&) = default;
  };
  static Card cardOf(const TableModel& table, CardId id);
  [[nodiscard]] bool isMadeFor(const TableModel& table, const CardSprites& pictures) const;

  std::vector<Card> cards_;
  const CardSprites* pictures_ = nullptr;
  QImage canvas_;
  Sprite sprite_;
};

}  // namespace kestrance::cards
