// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>

namespace kestrance::windows::player {

// The picture of the table that the game draws on: a memory device context over a bitmap the
// size of the whole screen, since the table is laid out across the screen's width, not the
// window's. The card engine draws only what the game changes and never repaints a form that the
// system erased, so the window keeps this picture and copies it to the screen whenever it paints.
class TablePicture {
 public:
  TablePicture();
  ~TablePicture();
  TablePicture(const TablePicture&) = delete;
  TablePicture& operator=(const TablePicture&) = delete;

  [[nodiscard]] bool isValid() const noexcept { return bitmap_ != nullptr; }
  // The handle as the game's methods take it: a 32-bit integer, as GDI handles are on 64-bit
  // Windows too.
  [[nodiscard]] std::int32_t hdc() const noexcept;
  // Copies the part of the picture under area (client coordinates) to target; what lies beyond
  // the picture is painted black.
  void copyTo(HDC target, const RECT& area) const noexcept;

 private:
  int width_ = 0;
  int height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace kestrance::windows::player
