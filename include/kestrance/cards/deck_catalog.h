// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "kestrance/cards/deck.h"

namespace kestrance::cards {

// Where a deck was found.
enum class DeckOrigin {
  Drawn,      // the engine's own drawn deck, always there
  Installed,  // a card deck package (KDE's or GNOME's card data)
  Users,      // the user's own folder
};

// A deck the catalog found, not yet loaded.
struct DeckEntry {
  // Stable across machines, what a setting remembers: "kestrance" for the drawn deck,
  // "kde:<folder>" (e.g. "kde:svg-oxygen-white"), "gnome:<file stem>" (e.g. "gnome:anglo"),
  // "user:<file or folder name>".
  QString key;
  // What players see; the origin is added where two decks share a name, e.g. "Paris (GNOME)".
  QString name;
  // The SVG file; empty for the drawn deck.
  QString path;
  DeckOrigin origin = DeckOrigin::Drawn;
  // The licence of a packaged deck as its package's copyright file gives it (e.g. "GPL-2+"), or
  // empty where it is not known to us (the user's own decks, a deck of a later package).
  QString licence;

  bool operator==(const DeckEntry&) const = default;
};

inline constexpr const char* kDrawnDeckKey = "kestrance";

// Finds the decks under each data folder, in order, the drawn deck first:
//   <folder>/kestrance/decks/: the user's decks, *.svg or *.svgz files, or folders holding a KDE
//                              style index.desktop;
//   <folder>/carddecks/*/index.desktop: KDE's card decks (kdegames-card-data-kf5), the name and
//                              file from the index's [KDE Backdeck] Name= and SVG=;
//   <folder>/aisleriot/cards/*.svg, *.svgz: GNOME's card decks (gnome-cards-data).
// A key found in an earlier folder hides the same key in a later one. Decks are sorted by name
// within each origin (the user's first) and family (GNOME's, then KDE's). Nothing is loaded: a
// deck that fails to load says so when chosen.
[[nodiscard]] std::vector<DeckEntry> findDecks(const QStringList& dataFolders);

// The data folders of this user and system ($XDG_DATA_HOME, then $XDG_DATA_DIRS) and the decks in
// them.
[[nodiscard]] QStringList deckDataFolders();
[[nodiscard]] std::vector<DeckEntry> findInstalledDecks();
// Where the user puts decks of their own: $XDG_DATA_HOME/kestrance/decks.
[[nodiscard]] QString userDeckFolder();

// The deck with this key, name or path, if found.
[[nodiscard]] std::optional<DeckEntry> findDeck(const std::vector<DeckEntry>& decks,
                                                const QString& keyOrName);
// The deck a player gets before choosing one: the first of a short list of handsome installed
// decks that is there, else the drawn deck.
[[nodiscard]] DeckEntry defaultDeck(const std::vector<DeckEntry>& decks);

// The drawn deck's entry, always in the catalog, first.
[[nodiscard]] DeckEntry drawnDeckEntry();
// Loads a deck found by the catalog; throws DeckError saying why it cannot.
[[nodiscard]] std::shared_ptr<const Deck> loadDeck(const DeckEntry& deck);

// True only for a packaged deck whose licence allows copying it into other files (a web page's
// sprite sheet, the repository's pictures); decks of unknown licence never are.
[[nodiscard]] bool mayRedistribute(const DeckEntry& deck);

}  // namespace kestrance::cards
