// SPDX-License-Identifier: MIT
#include "sprite.h"

#include <algorithm>

namespace kestrance::cards {

namespace {

enum class Kind { Transparent, Partial, Opaque };

Kind kindOf(std::uint32_t pixel) noexcept {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return Kind::Transparent;
  return alpha == 255 ? Kind::Opaque : Kind::Partial;
}

}  // namespace

void Sprite::release() noexcept {
  pixels_ = QImage();
  rows_ = nullptr;
}

void Sprite::assign(const QImage& picture) {
  pixels_ = picture.format() == QImage::Format_ARGB32_Premultiplied
                ? picture
                : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  rows_ = reinterpret_cast<const std::uint32_t*>(pixels_.constBits());
  stride_ = static_cast<std::size_t>(pixels_.bytesPerLine()) / 4;
  width_ = pixels_.width();
  height_ = pixels_.height();
  runs_.clear();
  rowStart_.clear();
  opaque_.clear();
  solid_.clear();
  for (int y = 0; y < height_; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::uint32_t* row = rows_ + static_cast<std::size_t>(y) * stride_;
    Span widest;
    int x = 0;
    while (x < width_) {
      const Kind kind = kindOf(row[x]);
      int end = x + 1;
      while (end < width_ && kindOf(row[end]) == kind) ++end;
      if (kind != Kind::Transparent) runs_.push_back({x, end, kind == Kind::Opaque});
      if (kind == Kind::Opaque && end - x > widest.end - widest.begin) widest = {x, end};
      x = end;
    }
    opaque_.push_back(widest);
    solid_.push_back(runs_.size() - rowStart_.back() == 1 && runs_.back().opaque);
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
  const auto sameRuns = [this](int a, int b) {
    const auto* first = runs_.data() + rowStart_[static_cast<std::size_t>(a)];
    const auto* second = runs_.data() + rowStart_[static_cast<std::size_t>(b)];
    const auto n =
        rowStart_[static_cast<std::size_t>(a) + 1] - rowStart_[static_cast<std::size_t>(a)];
    if (n != rowStart_[static_cast<std::size_t>(b) + 1] - rowStart_[static_cast<std::size_t>(b)]) {
      return false;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      if (first[i].begin != second[i].begin || first[i].end != second[i].end ||
          first[i].opaque != second[i].opaque) {
        return false;
      }
    }
    return true;
  };
  sameUntil_.assign(static_cast<std::size_t>(height_), height_);
  for (int y = height_ - 2; y >= 0; --y) {
    sameUntil_[static_cast<std::size_t>(y)] =
        sameRuns(y, y + 1) ? sameUntil_[static_cast<std::size_t>(y) + 1] : y + 1;
  }
}

void Sprite::drawRow(std::uint32_t* target, int y, int atX, int left, int right) const noexcept {
  // The target's columns in the sprite's.
  const int from = left - atX;
  const int to = right - atX;
  const std::uint32_t* source = rows_ + static_cast<std::size_t>(y) * stride_;
  // The target's pixel of the sprite's column x is target[atX + x]; atX may be negative, so the
  // sum is taken before the pointer is formed.
  const auto last = rowStart_[static_cast<std::size_t>(y) + 1];
  for (auto i = rowStart_[static_cast<std::size_t>(y)]; i < last; ++i) {
    const Run& run = runs_[i];
    if (run.begin >= to) break;
    const int begin = std::max(run.begin, from);
    const int end = std::min(run.end, to);
    if (begin >= end) continue;
    if (run.opaque) {
      copyPixels(target + (atX + begin), source + begin, end - begin);
    } else {
      for (int x = begin; x < end; ++x) target[atX + x] = over(source[x], target[atX + x]);
    }
  }
}

const Sprite& SpriteCache::of(const QImage& picture) {
  // Pictures are drawn once and kept, so their cache keys stay; a cache that grows past a few
  // sets of pictures (decks or scales changed many times) starts again.
  constexpr std::size_t kMostKept = 1024;
  if (sprites_.size() > kMostKept) sprites_.clear();
  const auto [found, added] = sprites_.try_emplace(picture.cacheKey());
  if (added) found->second.assign(picture);
  return found->second;
}

}  // namespace kestrance::cards
