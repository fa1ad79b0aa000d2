// SPDX-License-Identifier: MIT
#include "desktop/about_box.h"

#include <QMessageBox>
#include <QObject>

#include "kestrance/version.h"

namespace kestrance::desktop {

namespace {

// Builds the text of the About box and shows it: a credit worded by where the deck came from goes
// into a fixed rich-text page beside the version. Deck names, licences and paths are escaped on
// the way in, so a name such as "A<B" shows as typed instead of being read as markup.
QString deckCredit(const cards::DeckEntry& deck) {
  switch (deck.origin) {
    case cards::DeckOrigin::Drawn:
      return QObject::tr("Cards: %1, drawn by Kestrance itself (MIT licence).")
          .arg(deck.name.toHtmlEscaped());
    case cards::DeckOrigin::Installed:
      // The authors are named in the package's copyright file, where the licence comes from.
      return QObject::tr(
                 "Cards: %1, licence %2; its authors are named in its package's "
                 "copyright file under /usr/share/doc.")
          .arg(deck.name.toHtmlEscaped(),
               deck.licence.isEmpty() ? QObject::tr("unknown") : deck.licence.toHtmlEscaped());
    case cards::DeckOrigin::Users:
      return QObject::tr("Cards: %1, your own deck (%2).")
          .arg(deck.name.toHtmlEscaped(), deck.path.toHtmlEscaped());
  }
  // Reached only by a value outside the cases above; the credit is then empty.
  return {};
}

}  // namespace

QString aboutText(const cards::DeckEntry& deck) {
  // Both values go in with one arg call, so a "%1" inside a deck's name is not replaced again.
  return QObject::tr(
             "<h3>Kestrance Solitaire %1</h3>"
             "<p>Klondike patience, played with the mouse.</p>"
             "<p>Copyright (c) 2026 the Kestrance authors. Free software under the MIT "
             "licence; the notices of the works it uses are in "
             "THIRD-PARTY-NOTICES.md beside its documentation.</p>"
             "<p>%2</p>")
      .arg(QString::fromLatin1(kVersion), deckCredit(deck));
}

void showAbout(QWidget* parent, const cards::DeckEntry& deck) {
  QMessageBox::about(parent, QObject::tr("About Kestrance Solitaire"), aboutText(deck));
}

}  // namespace kestrance::desktop
