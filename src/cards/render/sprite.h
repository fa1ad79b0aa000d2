// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <cstdint>
#include <cstring>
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
// skipped. A card is opaque but for its rounded corners, so drawing a row of one is about one
// memcpy.
//
// A sprite either shares its picture's pixels (the block in hand: its rows are copied straight
// from them), or keeps them compact: an opaque run of one colour at least kLeastFill pixels long
// is kept as that colour and filled, and only the rest of the pixels are kept. A card face of the
// drawn deck has large areas of paper and of its suits' colours: the 52 faces at the Fit zoom of
// a 1920 x 1080 screen hold 2.3 MB in place of 7.5 MB, and 5.0 MB in place of 30 MB on a dense one.
//
// Targets are 32-bit images, RGB32 or premultiplied ARGB32: an opaque premultiplied pixel is the
// same 32-bit word as the RGB32 pixel of its colour, and premultiplied source-over keeps an opaque
// target opaque.
class Sprite {
 public:
  enum class Storage : std::uint8_t { Shared, Compact };
  // An opaque run of one colour at least this long is filled, in a compact sprite.
  static constexpr int kLeastFill = 16;

  Sprite() = default;
  // Moved, never copied: a compact sprite's row pointers lead into its own storage.
  Sprite(Sprite&&) noexcept = default;
  Sprite& operator=(Sprite&&) noexcept = default;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  ~Sprite() = default;
  // Takes a share of the picture's pixels, or keeps them compact (any format; converted to
  // premultiplied ARGB32).
  explicit Sprite(const QImage& picture, Storage storage = Storage::Shared) {
    assign(picture, storage);
  }
  // The same, reusing this sprite's storage.
  void assign(const QImage& picture, Storage storage = Storage::Shared);
  // Gives back its share of the pixels, so that their owner may change them without a copy.
  void release() noexcept;

  [[nodiscard]] bool isEmpty() const noexcept { return width_ == 0 || height_ == 0; }
  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  // The widest unbroken run of opaque pixels on row y.
  [[nodiscard]] Span opaqueSpan(int y) const noexcept {
    return opaque_[static_cast<std::size_t>(y)];
  }
  // Rows come in bands that a composition treats alike: a solid row's band is the rows with its
  // opaque span, a band of rows that are not solid (a card's rounded corners) is those rows whose
  // opaque spans lose at most a quarter of the width in what they have in common. The first row
  // after y's band, or the height.
  [[nodiscard]] int bandUntil(int y) const noexcept {
    return bandUntil_[static_cast<std::size_t>(y)];
  }
  // Columns that are opaque on every row of y's band: what the sprite surely hides there.
  [[nodiscard]] Span coverSpan(int y) const noexcept { return cover_[static_cast<std::size_t>(y)]; }
  // Whether row y is its opaque span and nothing else, transparent elsewhere.
  [[nodiscard]] bool isSolid(int y) const noexcept { return solid_[static_cast<std::size_t>(y)]; }
  // Whether the rows are the picture's own pixels (row and stride), or kept compact.
  [[nodiscard]] bool isShared() const noexcept { return shared_; }
  [[nodiscard]] const std::uint32_t* row(int y) const noexcept {
    return pixels_ + static_cast<std::size_t>(y) * stride_;
  }
  // From one row's pixels to the next's.
  [[nodiscard]] std::size_t stride() const noexcept { return stride_; }
  // Draws row y of the sprite onto a target row, the sprite's column 0 at the target's column
  // atX, within the target's columns [left, right).
  void drawRow(std::uint32_t* target, int y, int atX, int left, int right) const noexcept;
  // Draws the sprite on a 32-bit image with its top-left pixel at a point, clipped to the image.
  void drawOn(QImage& target, QPoint at) const;
  // The picture again, premultiplied ARGB32, as it was made from.
  [[nodiscard]] QImage toImage() const;
  // The bytes its pixels and runs take (a shared picture's pixels are its owner's).
  [[nodiscard]] std::size_t bytesHeld() const noexcept;

 private:
  enum class Kind : std::uint8_t { Fill, Copy, Blend };
  struct Run {
    std::uint16_t begin;
    std::uint16_t end;
    Kind kind;
    std::uint32_t value;  // Fill: the colour; Copy, Blend: the offset of its first pixel
  };

  QImage picture_;                   // a shared sprite's pixels
  std::vector<std::uint32_t> kept_;  // a compact sprite's pixels that are not filled
  const std::uint32_t* pixels_ = nullptr;
  std::size_t stride_ = 0;  // in pixels; a shared sprite's
  bool shared_ = true;
  int width_ = 0;
  int height_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // runs_ index of each row's first run, and one past
  std::vector<Span> opaque_;
  std::vector<Span> cover_;
  std::vector<bool> solid_;
  std::vector<int> bandUntil_;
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

// Sets n pixels to one colour, four at a time (the compiler's loop for std::fill_n stores one).
inline void fillPixels(std::uint32_t* target, std::uint32_t colour, int n) noexcept {
  const std::uint32_t four[4] = {colour, colour, colour, colour};
  if (n < 4) {
    for (int i = 0; i < n; ++i) target[i] = colour;
    return;
  }
  int i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(target + i, four, 16);
  if (i < n) std::memcpy(target + n - 4, four, 16);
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
