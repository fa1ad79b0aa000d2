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

// Paints the table as the player sees it (our card renderer, offscreen) and writes it to path as
// a PNG. Throws PngError saying why when it cannot.
void writeTablePng(const cards::TableModel& table, int widthPixels, const std::string& path);

}  // namespace kestrance::cli
