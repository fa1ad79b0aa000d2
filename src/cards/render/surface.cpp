// SPDX-License-Identifier: MIT
#include "kestrance/cards/surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "card_art.h"

namespace kestrance::cards {

namespace {

// Keeps a table's image in device pixels along with its felt, converts between table, logical and
// device coordinates, and finds surfaces by hdc. The constructor paints the felt once, and
// showFelt and felt() then copy its rows through feltRow. Conversions of rectangles round outward
// so that they cover the whole area asked for, while devicePointOf rounds to the nearest pixel.
// The registry owns a share of each surface, so a registered one lives at least until its entry is
// replaced or erased.
int devicePixels(double v) { return static_cast<int>(std::lround(v)); }

struct RegisteredSurface {
  std::int32_t hdc;
  std::shared_ptr<Surface> surface;
};
// Built on first use, so it does not depend on the order in which static objects are initialised.
std::vector<RegisteredSurface>& registeredSurfaces() {
  static std::vector<RegisteredSurface> surfaces;
  return surfaces;
}

}  // namespace

Surface::Surface(Size tableSize, double zoom, double devicePixelRatio)
    : tableSize_(tableSize), zoom_(zoom), devicePixelRatio_(devicePixelRatio) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::logic_error("a card surface draws text, which needs a QGuiApplication first");
  }
  // Written as !(zoom > 0) so that NaN is refused as well, which zoom <= 0 would let through.
  if (tableSize.width <= 0 || tableSize.height <= 0 || !(zoom > 0) || !(devicePixelRatio > 0)) {
    throw std::invalid_argument("a card surface needs a positive size, zoom and pixel ratio");
  }
  const QSize pixels(devicePixels(tableSize.width * scale()),
                     devicePixels(tableSize.height * scale()));
  // The upper half of the felt, painted as part of the whole table's.
  feltHalf_ = QImage(pixels.width(), (pixels.height() + 1) / 2, QImage::Format_RGB32);
  {
    // The block ends the painter before the image's pixels are read through feltRows_.
    QPainter painter(&feltHalf_);
    // The rectangle is the full table's, and the image clips it to the upper half; an odd height
    // of 101 keeps 51 rows, the middle one included.
    art::paintFelt(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  // This points into feltHalf_, so replacing that image means setting the pointer and stride anew.
  feltRows_ = reinterpret_cast<const std::uint32_t*>(feltHalf_.constBits());
  feltStride_ = static_cast<std::size_t>(feltHalf_.bytesPerLine()) / 4;
  feltRowsKept_ = feltHalf_.height();
  height_ = pixels.height();
  image_ = QImage(pixels, QImage::Format_RGB32);
  // Comes last, since it reads both the felt fields and image_.
  showFelt(image_.rect());
}

QImage Surface::felt() const {
  QImage felt(image_.size(), image_.format());
  const auto bytes = static_cast<std::size_t>(felt.width()) * 4;
  for (int y = 0; y < felt.height(); ++y) std::memcpy(felt.scanLine(y), feltRow(y), bytes);
  return felt;
}

void Surface::showFelt(const QRect& deviceRect) {
  const QRect area = deviceRect.intersected(image_.rect());
  if (area.isEmpty()) return;
  const auto bytes = static_cast<std::size_t>(area.width()) * 4;
  // QRect::bottom() is the last row inside the rectangle, hence <=.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memcpy(reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + area.left(),
                feltRow(y) + area.left(), bytes);
  }
}

bool Surface::savePng(const QString& path) const { return image_.save(path, "PNG"); }

QRect Surface::deviceRectOf(const Rect& tableRect) const {
  if (tableRect.isEmpty()) return {};
  const double s = scale();
  // One pixel is added on each side beyond the outward rounding. At scale 1.5, an x of 3 and a
  // right() of 8 give 4.5 and 12, so columns 3 up to 13 before clipping.
  const int left = static_cast<int>(std::floor(tableRect.x * s)) - 1;
  const int top = static_cast<int>(std::floor(tableRect.y * s)) - 1;
  const int right = static_cast<int>(std::ceil(tableRect.right() * s)) + 1;
  const int bottom = static_cast<int>(std::ceil(tableRect.bottom() * s)) + 1;
  return QRect(left, top, right - left, bottom - top).intersected(image_.rect());
}

QRect Surface::deviceRectOf(const QRect& logicalRect) const {
  const double r = devicePixelRatio_;
  const int left = static_cast<int>(std::floor(logicalRect.x() * r));
  const int top = static_cast<int>(std::floor(logicalRect.y() * r));
  // Adds the width by hand because QRect::right() is one less than the edge.
  const int right = static_cast<int>(std::ceil((logicalRect.x() + logicalRect.width()) * r));
  const int bottom = static_cast<int>(std::ceil((logicalRect.y() + logicalRect.height()) * r));
  return QRect(left, top, right - left, bottom - top).intersected(image_.rect());
}

QPoint Surface::devicePointOf(Point place) const {
  return {devicePixels(place.x * scale()), devicePixels(place.y * scale())};
}

// The result is not clipped. At a ratio of 1.5, device columns 4 up to 7 give 2.67 and 4.67, so
// logical columns 2 up to 5.
QRect Surface::logicalRectOf(const QRect& deviceRect) const {
  const double r = devicePixelRatio_;
  const int left = static_cast<int>(std::floor(deviceRect.x() / r));
  const int top = static_cast<int>(std::floor(deviceRect.y() / r));
  const int right = static_cast<int>(std::ceil((deviceRect.x() + deviceRect.width()) / r));
  const int bottom = static_cast<int>(std::ceil((deviceRect.y() + deviceRect.height()) / r));
  return {left, top, right - left, bottom - top};
}

void Surface::reportChanged(const QRect& deviceRect) const {
  if (changed_ && !deviceRect.isEmpty()) changed_(logicalRectOf(deviceRect));
}

void registerSurface(std::int32_t hdc, std::shared_ptr<Surface> surface) {
  auto& surfaces = registeredSurfaces();
  const auto found = std::find_if(surfaces.begin(), surfaces.end(),
                                  [hdc](const RegisteredSurface& r) { return r.hdc == hdc; });
  // A null surface removes the entry and is never stored, so the loops over the registry can use
  // each pointer unchecked.
  if (!surface) {
    if (found != surfaces.end()) surfaces.erase(found);
    return;
  }
  if (found != surfaces.end()) {
    found->surface = std::move(surface);
  } else {
    surfaces.push_back({hdc, std::move(surface)});
  }
}

void unregisterSurface(std::int32_t hdc) { registerSurface(hdc, nullptr); }

// The pointer is borrowed: replacing or removing the entry may destroy the surface. An unknown hdc
// gives null.
Surface* surfaceFor(std::int32_t hdc) noexcept {
  for (const auto& r : registeredSurfaces()) {
    if (r.hdc == hdc) return r.surface.get();
  }
  return nullptr;
}

void forgetShownTables() noexcept {
  for (const auto& r : registeredSurfaces()) r.surface->setShownTable(nullptr);
}

}  // namespace kestrance::cards
