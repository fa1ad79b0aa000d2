// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

#include "kestrance/cards/table_model.h"

namespace kestrance::cli {

// The table is as wide as the screen the game laid it out for, and this high.
inline constexpr int kTableHeightPixels = 600;

// A picture of the table that could not be made or written, with the reason.
class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Painting needs a QGuiApplication (for its fonts). The first picture makes one on the offscreen
// platform unless the process has one; while a PaintingScope lives, that application belongs to
// it and is closed at its end, otherwise it lasts as long as the process. A host keeps one scope
// around everything that may paint.
class PaintingScope {
 public:
  PaintingScope();
  ~PaintingScope();
  PaintingScope(const PaintingScope&) = delete;
  PaintingScope& operator=(const PaintingScope&) = delete;
};

// Makes the painting application now if there is none yet (see PaintingScope); throws PngError
// in a build without the renderer.
void ensurePaintingApplication();

// Paints the table as the player sees it (our card renderer, offscreen) and writes it to path as
// a PNG. Throws PngError saying why when it cannot.
void writeTablePng(const cards::TableModel& table, int widthPixels, const std::string& path);

}  // namespace kestrance::cli
