// SPDX-License-Identifier: MIT
#include "cli/deck_choice.h"

#include "cli/table_png.h"

#ifdef KESTRANCE_CLI_WITH_RENDERER

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

#include "kestrance/cards/card_picture.h"
#include "kestrance/cards/deck_catalog.h"
#include "kestrance/cards/surface_renderer.h"

namespace kestrance::cli {

namespace {

// Remembers which deck to paint with and hands it to the shared card renderer when a picture is
// about to be made. chooseDeck records an entry, applyChosenDeck loads it once and marks it
// applied, and releaseChosenDeck takes it out but keeps the entry, so a later apply loads the same
// deck again. In a build without the renderer, choosing and listing do nothing and writing a sheet
// throws.
struct Choice {
  std::optional<cards::DeckEntry> entry;  // empty: the default
  bool applied = false;
};
Choice& choice() {
  static Choice c;
  return c;
}

}  // namespace

void chooseDeck(const std::string& keyOrName) {
  const auto decks = cards::findInstalledDecks();
  auto found = cards::findDeck(decks, QString::fromStdString(keyOrName));
  // A deck file anywhere else is taken as the player's own; it is read, and refused with the
  // reason when it is no deck, when the first picture is painted.
  if (const QFileInfo file(QString::fromStdString(keyOrName)); !found && file.isFile()) {
    // The name drops only the last suffix: "my.deck.zip" becomes "my.deck".
    found = cards::DeckEntry{QStringLiteral("file:") + file.absoluteFilePath(),
                             file.completeBaseName(),
                             file.absoluteFilePath(),
                             cards::DeckOrigin::Users,
                             {}};
  }
  if (!found) {
    std::string keys;
    for (const auto& d : decks) keys += "\n  " + d.key.toStdString();
    throw PngError("no deck is named " + keyOrName +
                   " and no deck file is there; the decks found (with their names: kestrance "
                   "decks):" +
                   keys);
  }
  // Clearing applied makes the next applyChosenDeck replace a deck that is already in the
  // renderer.
  choice() = Choice{found, false};
}

void applyChosenDeck() {
  Choice& c = choice();
  if (c.applied) return;
  // The default is stored as the entry, so later loads keep to it until another deck is chosen.
  if (!c.entry) c.entry = cards::defaultDeck(cards::findInstalledDecks());
  try {
    cards::SurfaceRenderer::shared()->setDeck(cards::loadDeck(*c.entry));
  } catch (const cards::DeckError& e) {
    // Callers need to catch only PngError; applied is still false here, so the next call tries to
    // load again.
    throw PngError(e.what());
  }
  c.applied = true;
}

void releaseChosenDeck() {
  if (!choice().applied) return;
  cards::SurfaceRenderer::shared()->setDeck(nullptr);
  choice().applied = false;
}

void listDecks(std::ostream& out) {
  for (const auto& d : cards::findInstalledDecks()) {
    out << d.key.toStdString() << '\t' << d.name.toStdString() << '\t'
        << (d.licence.isEmpty() ? std::string("licence unknown") : d.licence.toStdString()) << '\n';
  }
}

void writeDeckSheetPng(const std::string& path, double scale) {
  ensurePaintingApplication();
  applyChosenDeck();
  const cards::Deck& deck = cards::SurfaceRenderer::shared()->deck();
  const QSize card(static_cast<int>(std::lround(cards::kCardWidth * scale)),
                   static_cast<int>(std::lround(cards::kCardHeight * scale)));
  const int gap = static_cast<int>(std::lround(5 * scale));
  const auto at = [&](int column, int row) {
    // Each cell is a card plus one gap, after a leading gap; at scale 2 the gap is 10 pixels.
    return QPoint(gap + column * (card.width() + gap), gap + row * (card.height() + gap));
  };
  QImage sheet(13 * (card.width() + gap) + gap, 5 * (card.height() + gap) + gap,
               QImage::Format_RGB32);
  sheet.fill(QColor(0x16, 0x5E, 0x2C));
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&sheet);
    for (cards::CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
      // Thirteen cards to a row: id 14 goes to column 0, row 1.
      painter.drawImage(at((id - 1) % 13, (id - 1) / 13),
                        cards::drawCardPicture(deck, id, cards::CardSide::Face, card));
    }
    // The last row: the slot pictures, then the back.
    int column = 0;
    for (const auto picture : {cards::SymbolPicture::EmptyColumn, cards::SymbolPicture::EmptyPile,
                               cards::SymbolPicture::Recycle}) {
      painter.drawImage(at(column++, 4), cards::drawSymbolPicture(picture, card));
    }
    // Three symbols were drawn before, so the back lands in column 3.
    painter.drawImage(at(column, 4),
                      cards::drawCardPicture(deck, cards::kNoId, cards::CardSide::Back, card));
  }
  if (!sheet.save(QString::fromStdString(path), "PNG")) throw PngError("cannot write " + path);
}

}  // namespace kestrance::cli

#else

namespace kestrance::cli {

void chooseDeck(const std::string&) {}
void applyChosenDeck() {}
void releaseChosenDeck() {}
void listDecks(std::ostream&) {}
void writeDeckSheetPng(const std::string&, double) {
  throw PngError("this kestrance was built without the card renderer (Qt)");
}

}  // namespace kestrance::cli

#endif
