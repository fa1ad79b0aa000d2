// SPDX-License-Identifier: MIT
// The engine's own deck as a Deck: its designs are drawn in a card's box of 71 x 96 units, so a
// box of any size scales the painter to it.
#include <QPainter>

#include "card_art.h"
#include "kestrance/cards/deck.h"

namespace kestrance::cards {

namespace {

class DrawnDeck final : public Deck {
 public:
  [[nodiscard]] QString name() const override { return QStringLiteral("Kestrance"); }

  void paintFace(QPainter& painter, CardId card, const QRectF& box) const override {
    inBox(painter, box, [card](QPainter& p) { art::paintFace(p, card); });
  }
  void paintBack(QPainter& painter, const QRectF& box) const override {
    inBox(painter, box, [](QPainter& p) { art::paintBack(p); });
  }

 private:
  template <class Paint>
  static void inBox(QPainter& painter, const QRectF& box, Paint&& paint) {
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / kCardWidth, box.height() / kCardHeight);
    paint(painter);
    painter.restore();
  }
};

}  // namespace

std::shared_ptr<const Deck> drawnDeck() {
  static const auto deck = std::make_shared<const DrawnDeck>();
  return deck;
}

}  // namespace kestrance::cards
