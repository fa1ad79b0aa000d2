// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace kestrance::cards {

// What a deck file may hold. Installed decks are far inside them (the largest: Dondorf, 3.3 MB
// gzipped, 11.5 MB of SVG; the most elements: Ancient Egyptians, 8,545); a file outside them is
// refused before it is drawn, since a few kilobytes of nested <use> elements, or half a million
// gradient stops, can keep the painter busy for hours.
struct DeckFileLimits {
  std::size_t fileBytes = 16u << 20;      // as read, gzipped or not
  std::size_t svgBytes = 48u << 20;       // once inflated
  std::size_t elements = 200'000;         // in the file
  std::size_t drawnElements = 1'000'000;  // once every <use> is counted as what it shows
  std::size_t depth = 256;                // elements nested in elements
};

// The SVG text of a deck file (.svg, or gzipped .svgz inflated) after these checks: a regular
// file (a pipe or a device is never read), within the sizes, well-formed XML within the element
// counts, every <use> naming an element of this file (or none) and no cycle, every <image> a data:
// URI (no other file is read). Throws DeckError naming the file and what is wrong.
[[nodiscard]] QByteArray readDeckFile(const QString& path, const DeckFileLimits& limits = {});

}  // namespace kestrance::cards
