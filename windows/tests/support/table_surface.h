// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>

namespace kestrance::windows::testing {

// What a pixel of the table shows, told apart by colour: the green felt (and the slot outlines on
// it), a card's white face, a card's blue back.
enum class Look { Felt, Face, Back, Other };
Look lookOf(COLORREF pixel) noexcept;
const char* nameOf(Look look) noexcept;

// A drawing surface the way a host hands one to the game: a memory device context over a 32-bit
// bitmap whose pixels the test reads back.
class TableSurface {
 public:
  TableSurface(int width, int height);
  ~TableSurface();
  TableSurface(const TableSurface&) = delete;
  TableSurface& operator=(const TableSurface&) = delete;

  // The handle as the game's methods take it.
  [[nodiscard]] std::int32_t hdc() const noexcept;
  [[nodiscard]] COLORREF pixel(int x, int y) const noexcept;
  // How many pixels of the whole surface show the look.
  [[nodiscard]] int count(Look look) const noexcept;

 private:
  int width_;
  int height_;
  const std::uint32_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Where the deal lays the table out on this machine's screen: the gap between the columns from
// the screen's width in twips, as the Windows host services report it.
struct TableLayout {
  float gap;

  static TableLayout ofThisScreen();
  [[nodiscard]] float columnX(int column) const noexcept {
    return 71.0F * (column - 1) + column * gap;
  }
  // A point inside a card's left margin, clear of its corner marks, for a card whose top-left
  // corner lies at (x, y): white on a face, blue on a back.
  static POINT marginOf(float x, float y) noexcept;
};

}  // namespace kestrance::windows::testing
