// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

namespace kestrance::cli {

// The deck the headless host's pictures are drawn from: the default deck of those installed
// (cards::defaultDeck) unless one is chosen. A deck is loaded when the first picture is painted,
// so runs that write none never read one.

// Chooses a deck by key, name or path among those found (cards::findInstalledDecks); throws
// PngError listing the keys when none matches.
void chooseDeck(const std::string& keyOrName);
// Loads the chosen deck into the card renderer if it has not been yet; throws PngError saying
// why a deck cannot be loaded. Needs the painting application.
void applyChosenDeck();
// Takes the chosen deck out of the renderer (the drawn deck again) before the painting
// application closes; the next picture loads it anew.
void releaseChosenDeck();
// Writes the decks found, one a line: key, name and licence, separated by tabs.
void listDecks(std::ostream& out);
// Writes every face of the chosen deck, 13 to a row by suit, then the slot pictures and the back,
// each `scale` times its table size, as a PNG.
void writeDeckSheetPng(const std::string& path, double scale);

}  // namespace kestrance::cli
