// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "kestrance/cards/deck_catalog.h"

class QActionGroup;
class QMenu;

namespace kestrance::desktop {

// View > Card deck: every deck the catalog found, the one in use checked. A choice is loaded into
// the card renderer, remembered (WindowSettings), and shown on the table in play at once; a deck
// that cannot be loaded leaves the one in use and says why.
class DeckMenu final : public QObject {
  Q_OBJECT

 public:
  // Adds the submenu to view; redraw has the table drawn afresh after a change.
  DeckMenu(QMenu& view, std::vector<cards::DeckEntry> decks, std::function<void()> redraw,
           QObject* parent = nullptr);

  // Uses the deck chosen last, or the default deck when none was or it is gone or broken.
  void useRemembered();
  // Uses a deck by key; false (and failed emitted) when there is none or it cannot be loaded.
  bool use(const QString& key);

  [[nodiscard]] const std::vector<cards::DeckEntry>& decks() const noexcept { return decks_; }
  // The key of the deck in use.
  [[nodiscard]] const QString& current() const noexcept { return current_; }

 signals:
  // The player chose a deck in the menu and the table shows it.
  void chosen(const QString& name);
  void failed(const QString& message);

 private:
  bool load(const cards::DeckEntry& deck);
  void check(const QString& key);

  std::vector<cards::DeckEntry> decks_;
  std::function<void()> redraw_;
  QActionGroup* group_;
  QString current_;
};

}  // namespace kestrance::desktop
