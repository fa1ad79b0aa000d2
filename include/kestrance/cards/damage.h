// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "kestrance/cards/geometry.h"

namespace kestrance::cards {

// The parts of the table whose picture changed since a renderer last showed them. It holds a few
// rectangles without allocating; one that overlaps another is merged into it, and when all places
// are taken the new one is merged into the rectangle that grows least.
class Damage {
 public:
  static constexpr std::size_t kCapacity = 8;

  void add(const Rect& rect) noexcept;
  // The whole table changed (a new deal, the end of the winning display).
  void addEverything() noexcept { everything_ = true; }
  void add(const Damage& other) noexcept;
  void clear() noexcept { *this = Damage{}; }

  [[nodiscard]] bool everything() const noexcept { return everything_; }
  [[nodiscard]] bool isEmpty() const noexcept { return !everything_ && count_ == 0; }
  [[nodiscard]] std::span<const Rect> rects() const noexcept { return {rects_.data(), count_}; }
  [[nodiscard]] Rect bounds() const noexcept;

 private:
  std::array<Rect, kCapacity> rects_{};
  std::size_t count_ = 0;
  bool everything_ = false;
};

}  // namespace kestrance::cards
