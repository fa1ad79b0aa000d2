// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <stdexcept>

#include "kestrance/cards/card_ids.h"

class QPainter;

namespace kestrance::cards {

// The art of one card deck: the 52 faces and a back, drawn into a card's box of any size (the
// renderer draws each once per scale and keeps the pictures). Slot symbols and the felt are the
// engine's own whatever the deck.
class Deck {
 public:
  Deck() = default;
  virtual ~Deck() = default;
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;

  // The name players see, e.g. "Oxygen White".
  [[nodiscard]] virtual QString name() const = 0;
  // Paints a card face up, or its back, filling box (in the painter's coordinates).
  virtual void paintFace(QPainter& painter, CardId card, const QRectF& box) const = 0;
  virtual void paintBack(QPainter& painter, const QRectF& box) const = 0;
};

// A deck file that cannot be used, with the file and the reason.
class DeckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The engine's own drawn deck: what the table shows where no deck is installed or chosen, and
// what tests draw with, since it depends on no installed file.
[[nodiscard]] std::shared_ptr<const Deck> drawnDeck();

// An SVG deck (.svg, or gzipped .svgz) with one element per card and one for the back, named as
// KDE's card decks name them ("1_club" ... "10_heart", "jack_spade", "queen_diamond",
// "king_club", "back") or as GNOME's do ("club_1" ... "spade_king", "back"). Where the deck's own
// corner index would not show rank and suit in the strip that a fanned card leaves visible
// (16 of its 96 pixels), the faces get a small suit beside the deck's rank there, or the engine's
// compact index where no rank of the deck's lies in that corner (docs/decks.md). Throws
// DeckError naming the file and what is wrong. Loading needs a QGuiApplication (the index is
// measured by drawing a few cards).
[[nodiscard]] std::shared_ptr<const Deck> loadSvgDeck(const QString& path, const QString& name);

}  // namespace kestrance::cards
