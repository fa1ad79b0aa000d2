// SPDX-License-Identifier: MIT
#include "player/table_picture.h"

#include <algorithm>

namespace kestrance::windows::player {

// Keeps an off-screen picture at least as large as the primary screen for the game to draw on, and
// copies parts of it to a window on request. The constructor makes and blackens the bitmap, hdc()
// hands its context out as an integer, and copyTo() paints black beyond its edges. If creation
// fails, bitmap_ stays null, and isValid() reports that.
TablePicture::TablePicture()
    : width_(std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CXSCREEN))),
      height_(std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  // Compatible with the screen and not with dc_, because a new memory context holds a monochrome
  // bitmap and would yield a monochrome picture.
  if (dc_ != nullptr) bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
  ReleaseDC(nullptr, screen);
  if (bitmap_ == nullptr) return;
  previous_ = SelectObject(dc_, bitmap_);
  const RECT all{0, 0, width_, height_};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TablePicture::~TablePicture() {
  if (previous_ != nullptr) SelectObject(dc_, previous_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

std::int32_t TablePicture::hdc() const noexcept {
  return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(dc_));
}

void TablePicture::copyTo(HDC target, const RECT& area) const noexcept {
  // With a picture 1920 wide and an area from 1900 to 2000, 20 columns are copied and the 80 from
  // 1920 on are filled black.
  const RECT shown{area.left, area.top, std::min<LONG>(area.right, width_),
                   std::min<LONG>(area.bottom, height_)};
  if (shown.right > shown.left && shown.bottom > shown.top) {
    BitBlt(target, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, dc_,
           shown.left, shown.top, SRCCOPY);
  }
  auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (area.right > width_) {
    const RECT right{std::max<LONG>(area.left, width_), area.top, area.right, area.bottom};
    FillRect(target, &right, black);
  }
  if (area.bottom > height_) {
    const RECT below{area.left, std::max<LONG>(area.top, height_), area.right, area.bottom};
    FillRect(target, &below, black);
  }
}

}  // namespace kestrance::windows::player
