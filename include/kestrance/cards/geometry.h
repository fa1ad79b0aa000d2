// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

#include "kestrance/cards/card_ids.h"

namespace kestrance::cards {

// Table coordinates: whole pixels of the host's client area, x to the right and y downward.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The pointer, which the host reports in fractions of a pixel.
struct PointF {
  double x = 0;
  double y = 0;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A half-open rectangle: it holds x <= px < x + width and y <= py < y + height.
struct Rect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  [[nodiscard]] constexpr std::int32_t right() const noexcept { return x + width; }
  [[nodiscard]] constexpr std::int32_t bottom() const noexcept { return y + height; }
  [[nodiscard]] constexpr bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
  [[nodiscard]] constexpr std::int64_t area() const noexcept {
    return isEmpty() ? 0 : std::int64_t{width} * height;
  }
  [[nodiscard]] constexpr bool contains(PointF p) const noexcept {
    return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
  }
  [[nodiscard]] constexpr Rect intersected(const Rect& o) const noexcept {
    const auto left = std::max(x, o.x);
    const auto top = std::max(y, o.y);
    const auto r = std::min(right(), o.right());
    const auto b = std::min(bottom(), o.bottom());
    if (r <= left || b <= top) return {};
    return {left, top, r - left, b - top};
  }
  // True when the two share some area; rectangles that only touch do not.
  [[nodiscard]] constexpr bool overlaps(const Rect& o) const noexcept {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  [[nodiscard]] constexpr Rect united(const Rect& o) const noexcept {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    const auto left = std::min(x, o.x);
    const auto top = std::min(y, o.y);
    return {left, top, std::max(right(), o.right()) - left, std::max(bottom(), o.bottom()) - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The area a card or slot symbol covers when its top-left corner lies at p.
constexpr Rect cardRect(Point p) noexcept { return {p.x, p.y, kCardWidth, kCardHeight}; }

// The area of a block of n cards laid down from p at the block spacing.
constexpr Rect blockRect(Point p, std::size_t n) noexcept {
  if (n == 0) return {};
  return {p.x, p.y, kCardWidth, kCardHeight + kBlockSpacing * static_cast<std::int32_t>(n - 1)};
}

}  // namespace kestrance::cards
