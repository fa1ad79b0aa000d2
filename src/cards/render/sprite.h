// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrance::cards {

// Columns [begin, end) of one row; empty when end <= begin.
struct Span {
  int begin = 0;
  int end = 0;
  [[nodiscard]] bool isEmpty() const noexcept { return end <= begin; }
};

// A picture prepared for drawing without a painter: each row as runs of opaque pixels, which are
// copied as they are, and of partly transparent ones, which are blended; transparent pixels are
// skipped. A card is opaque but for its rounded corners and antialiased edge, so drawing a row of
// one is about one memcpy.
//
// Targets are 32-bit images, RGB32 or premultiplied ARGB32: an opaque premultiplied pixel is the
// same 32-bit word as the RGB32 pixel of its colour, and premultiplied source-over keeps an opaque
// target opaque.
class Sprite {
 public:
  Sprite() = default;
  // Takes a share of the picture's pixels (any format; converted to premultiplied ARGB32).
  explicit Sprite(const QImage& picture) { assign(picture); }
  // The same, reusing this sprite's storage.
  void assign(const QImage& picture);
  // Gives back its share of the pixels, so that their owner may change them without a copy.
  void release() noexcept;

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  // The widest unbroken run of opaque pixels on row y.
  [[nodiscard]] Span opaqueSpan(int y) const noexcept {
    return opaque_[static_cast<std::size_t>(y)];
  }
  // The first row after y whose runs differ from row y's (or the height): rows in between are
  // drawn with the same copies and blends, each from its own pixels.
  [[nodiscard]] int sameRunsUntil(int y) const noexcept {
    return sameUntil_[static_cast<std::size_t>(y)];
  }
  // Whether row y is its opaque span and nothing else, transparent elsewhere.
  [[nodiscard]] bool isSolid(int y) const noexcept { return solid_[static_cast<std::size_t>(y)]; }
  [[nodiscard]] const std::uint32_t* row(int y) const noexcept {
    return rows_ + static_cast<std::size_t>(y) * stride_;
  }
  // From one row's pixels to the next's.
  [[nodiscard]] std::size_t stride() const noexcept { return stride_; }
  // Draws row y of the sprite onto a target row, the sprite's column 0 at the target's column
  // atX, within the target's columns [left, right).
  void drawRow(std::uint32_t* target, int y, int atX, int left, int right) const noexcept;

 private:
  struct Run {
    std::int32_t begin;
    std::int32_t end;
    bool opaque;
  };

  QImage pixels_;
  const std::uint32_t* rows_ = nullptr;
  std::size_t stride_ = 0;  // in pixels
  int width_ = 0;
  int height_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // runs_ index of each row's first run, and one past
  std::vector<Span> opaque_;
  std::vector<bool> solid_;
  std::vector<int> sameUntil_;
};

// The sprite of each picture, made on its first use and kept, by the picture's cache key.
class SpriteCache {
 public:
  const Sprite& of(const QImage& picture);

 private:
  std::unordered_map<qint64, Sprite> sprites_;
};

// Copies n pixels. The short runs beside a moving block (a few pixels, every row of a frame)
// take a few 16-byte moves, from both ends where they overlap, with no loop; long ones memcpy.
inline void copyPixels(std::uint32_t* target, const std::uint32_t* source, int n) noexcept {
  const auto move4 = [&](int i) { std::memcpy(target + i, source + i, 16); };
  if (n > 16) {
    std::memcpy(target, source, static_cast<std::size_t>(n) * 4);
  } else if (n > 8) {
    move4(0);
    move4(4);
    move4(n - 8);
    move4(n - 4);
  } else if (n >= 4) {
    move4(0);
    move4(n - 4);
  } else {
    for (int i = 0; i < n; ++i) target[i] = source[i];
  }
}

// Source-over of a premultiplied pixel onto another, each byte product rounded to nearest.
[[nodiscard]] inline std::uint32_t over(std::uint32_t source, std::uint32_t target) noexcept {
  const std::uint32_t keep = 255 - (source >> 24);
  std::uint32_t rb = (target & 0x00ff00ffU) * keep;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffU) + 0x00800080U) >> 8) & 0x00ff00ffU;
  std::uint32_t ag = ((target >> 8) & 0x00ff00ffU) * keep;
  ag = (ag + ((ag >> 8) & 0x00ff00ffU) + 0x00800080U) & 0xff00ff00U;
  return source + (rb | ag);
}

// Calls part(begin, end) for the pieces of [left, right) that lie outside hidden.
template <class Part>
void outside(int left, int right, Span hidden, const Part& part) {
  if (hidden.isEmpty() || hidden.end <= left || hidden.begin >= right) {
    if (left < right) part(left, right);
    return;
  }
  if (left < hidden.begin) part(left, hidden.begin);
  if (hidden.end < right) part(hidden.end, right);
}

}  // namespace kestrance::cards
