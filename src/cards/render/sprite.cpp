// SPDX-License-Identifier: MIT
#include "sprite.h"

#include <algorithm>
#include <limits>

namespace kestrance::cards {

namespace {

// Turns a picture into runs of pixels for each row and draws from them, passing over transparent
// ones. Sprite::assign splits the rows where the alpha class changes, notes each row's widest
// opaque span and whether it is solid, then groups rows into bands in a second pass. Drawing finds
// a row's runs through rowStart_ and reads its pixels through pixels_, which leads into either
// picture_ or kept_, so assign has to set these together. drawOn clips to the target and hands
// each row to drawRow, and toImage goes the same way onto a transparent image.
enum class Alpha { Transparent, Partial, Opaque };

Alpha alphaOf(std::uint32_t pixel) noexcept {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return Alpha::Transparent;
  return alpha == 255 ? Alpha::Opaque : Alpha::Partial;
}

Span common(Span a, Span b) noexcept {
  // Spans that do not meet give an end before the begin: {2, 5} and {8, 12} become {8, 5}, which
  // isEmpty reports and widthOf counts as 0.
  return {std::max(a.begin, b.begin), std::min(a.end, b.end)};
}
int widthOf(Span s) noexcept { return s.isEmpty() ? 0 : s.end - s.begin; }

}  // namespace

void Sprite::release() noexcept {
  // The size and runs stay as they were while pixels_ becomes null, so the sprite must be assigned
  // again before it is drawn.
  picture_ = QImage();
  pixels_ = nullptr;
}

void Sprite::assign(const QImage& picture, Storage storage) {
  const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied
                          ? picture
                          : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto* source = reinterpret_cast<const std::uint32_t*>(argb.constBits());
  const auto sourceStride = static_cast<std::size_t>(argb.bytesPerLine()) / 4;
  width_ = argb.width();
  height_ = argb.height();
  // Runs keep their columns in 16 bits.
  shared_ = storage == Storage::Shared || width_ > std::numeric_limits<std::uint16_t>::max();
  kept_.clear();
  if (shared_) {
    // Shares argb's buffer, which keeps source valid after argb itself is gone, even when argb is
    // a converted copy.
    picture_ = argb;
    stride_ = sourceStride;
  } else {
    picture_ = QImage();
    stride_ = 0;
  }
  runs_.clear();
  rowStart_.clear();
  opaque_.clear();
  solid_.clear();
  const auto run = [this](int begin, int end, Kind kind, std::uint32_t value) {
    runs_.push_back(
        {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end), kind, value});
  };
  // Pixels kept as they are: a shared sprite's are its picture's, a compact one's are copied.
  const auto literal = [&](const std::uint32_t* row, std::size_t rowOffset, int begin, int end,
                           Kind kind) {
    if (shared_) return run(begin, end, kind, static_cast<std::uint32_t>(rowOffset) + begin);
    // The run stores an index, taken before the insert, because kept_ may move as it grows.
    run(begin, end, kind, static_cast<std::uint32_t>(kept_.size()));
    kept_.insert(kept_.end(), row + begin, row + end);
  };
  for (int y = 0; y < height_; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::size_t rowOffset = static_cast<std::size_t>(y) * sourceStride;
    const std::uint32_t* row = source + rowOffset;
    Span widest;
    int alphaRuns = 0;
    int opaqueRuns = 0;
    int x = 0;
    while (x < width_) {
      const Alpha alpha = alphaOf(row[x]);
      int end = x + 1;
      while (end < width_ && alphaOf(row[end]) == alpha) ++end;
      if (alpha != Alpha::Transparent) ++alphaRuns;
      if (alpha == Alpha::Partial) literal(row, rowOffset, x, end, Kind::Blend);
      if (alpha == Alpha::Opaque) {
        ++opaqueRuns;
        // Only a strictly longer run replaces the widest, so of equal runs the leftmost stays.
        if (end - x > widest.end - widest.begin) widest = {x, end};
        if (shared_) {
          literal(row, rowOffset, x, end, Kind::Copy);
        } else {
          // Colours held long enough are filled; what lies between them is kept.
          int copyFrom = x;
          for (int i = x; i < end;) {
            int same = i + 1;
            while (same < end && row[same] == row[i]) ++same;
            // With kLeastFill at 16, an opaque run over columns 0 to 50 whose columns 10 to 40
            // hold one colour and whose other colours change often becomes Copy 0 to 10, Fill 10
            // to 40 and Copy 40 to 50.
            if (same - i >= kLeastFill) {
              if (copyFrom < i) literal(row, rowOffset, copyFrom, i, Kind::Copy);
              run(i, same, Kind::Fill, row[i]);
              copyFrom = same;
            }
            i = same;
          }
          if (copyFrom < end) literal(row, rowOffset, copyFrom, end, Kind::Copy);
        }
      }
      x = end;
    }
    opaque_.push_back(widest);
    // One visible run, and that one opaque. A partly transparent edge pixel counts as a run of its
    // own, so it makes the row not solid.
    solid_.push_back(alphaRuns == 1 && opaqueRuns == 1);
  }
  // One entry past the last row, since drawRow ends row y at rowStart_[y + 1].
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
  kept_.shrink_to_fit();
  // Set only after shrink_to_fit, which may move kept_ and would leave an earlier pointer
  // dangling.
  pixels_ = shared_ ? source : kept_.data();
  runs_.shrink_to_fit();

  // The bands: a solid row's runs as long as its opaque span stays; rows that are not solid
  // together while what their opaque spans have in common loses at most a quarter of the width.
  cover_.assign(static_cast<std::size_t>(height_), Span{});
  bandUntil_.assign(static_cast<std::size_t>(height_), height_);
  const int mostLost = width_ / 4;
  for (int y = 0; y < height_;) {
    const auto at = [](int row) { return static_cast<std::size_t>(row); };
    Span cover = opaque_[at(y)];
    int end = y + 1;
    if (solid_[at(y)]) {
      while (end < height_ && solid_[at(end)] && opaque_[at(end)].begin == cover.begin &&
             opaque_[at(end)].end == cover.end) {
        ++end;
      }
    } else {
      int widest = widthOf(cover);
      while (end < height_ && !solid_[at(end)]) {
        const Span both = common(cover, opaque_[at(end)]);
        const int wider = std::max(widest, widthOf(opaque_[at(end)]));
        // For a width of 80, mostLost is 20. Spans {10, 70} and {6, 74} share 60 of 68 columns and
        // join, losing 8; {30, 50} and {15, 65} share 20 of 50, losing 30, so a new band starts.
        if (wider - widthOf(both) > mostLost) break;
        cover = both.isEmpty() ? Span{} : both;
        widest = wider;
        ++end;
      }
    }
    for (int r = y; r < end; ++r) {
      cover_[at(r)] = cover;
      bandUntil_[at(r)] = end;
    }
    y = end;
  }
}

// Runs lie left to right in the sprite's own columns, which is why the loops can skip ahead and
// stop early. The caller must give a row within the sprite and columns [left, right) that lie
// within the target's row; the sprite's own width needs no clipping.
void Sprite::drawRow(std::uint32_t* target, int y, int atX, int left, int right) const noexcept {
  // The target's columns in the sprite's.
  const int from = left - atX;
  const int to = right - atX;
  // The target's pixel of the sprite's column x is target[atX + x]; atX may be negative, so the
  // sum is taken before the pointer is formed.
  const auto last = rowStart_[static_cast<std::size_t>(y) + 1];
  auto i = rowStart_[static_cast<std::size_t>(y)];
  // The runs left of the columns asked for (a card's middle beside a slide's card) are passed by.
  while (i < last && runs_[i].end <= from) ++i;
  for (; i < last; ++i) {
    const Run& run = runs_[i];
    if (run.begin >= to) break;
    const int begin = std::max<int>(run.begin, from);
    const int end = std::min<int>(run.end, to);
    if (begin >= end) continue;
    std::uint32_t* out = target + (atX + begin);
    const int n = end - begin;
    switch (run.kind) {
      case Kind::Fill:
        fillPixels(out, run.value, n);
        break;
      case Kind::Copy:
        // Clipping on the left moves the source along too: a run from 10 drawn from column 12
        // starts 2 pixels into its stored pixels.
        copyPixels(out, pixels_ + run.value + (begin - run.begin), n);
        break;
      case Kind::Blend: {
        const std::uint32_t* in = pixels_ + run.value + (begin - run.begin);
        for (int k = 0; k < n; ++k) out[k] = over(in[k], out[k]);
        break;
      }
    }
  }
}

void Sprite::drawOn(QImage& target, QPoint at) const {
  if (target.depth() != 32 || isEmpty()) return;
  // top and bottom are rows of the sprite, left and right columns of the target. A 71 x 96 sprite
  // at (-5, -3) on a 100 x 100 image gives rows 3 to 96 and columns 0 to 66.
  const int top = std::max(0, -at.y());
  const int bottom = std::min(height_, target.height() - at.y());
  const int left = std::max(0, at.x());
  const int right = std::min(target.width(), at.x() + width_);
  if (top >= bottom || left >= right) return;
  auto* rows = reinterpret_cast<std::uint32_t*>(target.bits());
  const auto stride = static_cast<std::size_t>(target.bytesPerLine()) / 4;
  for (int y = top; y < bottom; ++y) {
    drawRow(rows + static_cast<std::size_t>(at.y() + y) * stride, y, at.x(), left, right);
  }
}

QImage Sprite::toImage() const {
  QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  drawOn(image, {0, 0});
  return image;
}

std::size_t Sprite::bytesHeld() const noexcept {
  // Capacity is counted, not size, as that is what the vectors hold in memory; solid_ is counted
  // at one bit a row.
  return kept_.capacity() * sizeof(std::uint32_t) + runs_.capacity() * sizeof(Run) +
         rowStart_.capacity() * sizeof(std::uint32_t) +
         (opaque_.capacity() + cover_.capacity()) * sizeof(Span) +
         bandUntil_.capacity() * sizeof(int) + solid_.capacity() / 8;
}

}  // namespace kestrance::cards
