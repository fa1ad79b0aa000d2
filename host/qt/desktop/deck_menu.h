// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrance/cards/deck_catalog.h"

class QActionGroup;
class QMenu;
class QWidget;

namespace kestrance::cards {
class Deck;
}

namespace kestrance::desktop {

// View > Card deck: every deck the catalog found, the one in use checked. A choice is loaded into
// the card renderer on a thread of its own (the loader bounds what a deck file may hold), shown
// on the table in play once loaded, and remembered (WindowSettings) once the table has been
// painted with it; a deck that cannot be loaded leaves the one in use and says why. A start whose
// remembered deck never reached a painted table (it hung or crashed) is followed by one with the
// default deck, which says why.
class DeckMenu final : public QObject {
  Q_OBJECT

 public:
  // Adds the submenu to view; redraw has the table drawn afresh after a change.
  DeckMenu(QMenu& view, std::vector<cards::DeckEntry> decks, std::function<void()> redraw,
           QObject* parent = nullptr);
  ~DeckMenu() override;
  DeckMenu(const DeckMenu&) = delete;
  DeckMenu& operator=(const DeckMenu&) = delete;

  // The table whose first painting with a deck has that deck remembered.
  void watch(QWidget& table);
  // Uses the deck chosen last, or the default deck when none was, it is gone or broken, or the
  // last start with it never painted its table.
  void useRemembered();
  // Uses a deck by key, as a choice in the menu does (failed emitted when there is none or it
  // cannot be loaded).
  void use(const QString& key);

  [[nodiscard]] const std::vector<cards::DeckEntry>& decks() const noexcept { return decks_; }
  // The key of the deck in use.
  [[nodiscard]] const QString& current() const noexcept { return current_; }
  // A deck is still being loaded.
  [[nodiscard]] bool loading() const noexcept { return pending_.valid(); }

 signals:
  // The player chose a deck in the menu and the table shows it.
  void chosen(const QString& name);
  void failed(const QString& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Chooser : std::uint8_t { Player, Start };
  struct Loaded {
    std::shared_ptr<const cards::Deck> deck;
    std::string error;
  };
  // Tries the keys in turn until one loads.
  void tryDecks(std::vector<QString> keys, Chooser chooser);
  void tryNext();
  void finish();
  void check(const QString& key);

  std::vector<cards::DeckEntry> decks_;
  std::function<void()> redraw_;
  QActionGroup* group_;
  QString current_;
  QWidget* table_ = nullptr;
  std::vector<QString> candidates_;
  Chooser chooser_ = Chooser::Start;
  std::optional<cards::DeckEntry> loadingEntry_;
  std::future<Loaded> pending_;
  QTimer poll_;      // looks at a load that outlasted the wait
  QString painted_;  // the deck in use, to be remembered once the table is painted
  bool rememberChoice_ = false;
};

}  // namespace kestrance::desktop
