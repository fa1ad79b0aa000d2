// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRect>
#include <cstring>
#include <vector>

namespace kestrance::bench {

// The baseline of a frame: a plain copy of its dirty region's bytes, row by row, from one image
// into another of the same size and format (32 bits a pixel).
inline void copyRegion(const QImage& from, QImage& to, const std::vector<QRect>& region) {
  const auto stride = static_cast<std::size_t>(from.bytesPerLine());
  const uchar* source = from.constBits();
  uchar* target = to.bits();
  for (const QRect& r : region) {
    const auto offset = static_cast<std::size_t>(r.x()) * 4;
    const auto bytes = static_cast<std::size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto row = static_cast<std::size_t>(y) * stride + offset;
      std::memcpy(target + row, source + row, bytes);
    }
  }
  benchmark::ClobberMemory();
}

}  // namespace kestrance::bench
