// SPDX-License-Identifier: MIT
#include "tests/support/table_surface.h"

#include <cmath>

namespace kestrance::windows::testing {

TableSurface::TableSurface(int width, int height) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<const std::uint32_t*>(bits);
  // A bitmap cannot be deleted while selected, so the destructor puts this one back first.
  previous_ = SelectObject(dc_, bitmap_);
}

TableSurface::~TableSurface() {
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::int32_t TableSurface::hdc() const noexcept {
  // Windows handles carry only 32 significant bits, so the cast loses nothing in a 64-bit process.
  return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(dc_));
}

COLORREF TableSurface::pixel(int x, int y) const noexcept { return GetPixel(dc_, x, y); }

int TableSurface::count(Look look) const noexcept {
  // GDI may batch drawing calls; without the flush bits_ could lack the latest ones.
  GdiFlush();
  int found = 0;
  for (int i = 0; i < width_ * height_; ++i) {
    // A 32-bit DIB holds blue, green, red from the lowest byte up.
    const std::uint32_t bgr = bits_[i];
    if (lookOf(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF)) == look) ++found;
  }
  return found;
}

Look lookOf(COLORREF pixel) noexcept {
  const int r = GetRValue(pixel);
  const int g = GetGValue(pixel);
  const int b = GetBValue(pixel);
  if (r > 230 && g > 230 && b > 230) return Look::Face;
  // The margins keep mixed colours out: (0, 0, 128) is Back and (0, 128, 0) Felt, but (0, 128,
  // 128) is Other.
  if (b > r + 40 && b > g + 20) return Look::Back;
  if (g > r + 40 && g > b + 40) return Look::Felt;
  return Look::Other;
}

const char* nameOf(Look look) noexcept {
  switch (look) {
    case Look::Felt:
      return "felt";
    case Look::Face:
      return "face";
    case Look::Back:
      return "back";
    case Look::Other:
      break;
  }
  return "other";
}

TableLayout TableLayout::ofThisScreen() {
  HDC screen = GetDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  const float twips = static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * 1440.0F /
                      static_cast<float>(perInch > 0 ? perInch : 96);
  // At 1920 pixels and 96 per inch, twips is 28800 and the gap (1920 - 497) / 8 = 177.875. The 497
  // is seven columns of 71, as in columnX.
  return {(twips / 15.0F - 497.0F) / 8.0F};
}

POINT TableLayout::marginOf(float x, float y) noexcept {
  return {static_cast<LONG>(std::lround(x)) + 9, static_cast<LONG>(std::lround(y)) + 60};
}

}  // namespace kestrance::windows::testing
