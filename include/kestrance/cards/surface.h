// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "kestrance/cards/geometry.h"

namespace kestrance::cards {

// A drawing surface that a host registers under an hdc: the card engine draws the table there.
// It shows a table of tableSize() pixels, zoom times larger, on a screen of the given device pixel
// ratio; its image() holds device pixels, tableSize * zoom * devicePixelRatio of them, so it stays
// crisp on a dense screen. A widget of logical size tableSize * zoom paints it 1:1 with
// drawImage(logicalRect, image(), deviceRectOf(logicalRect)).
//
// Painting needs fonts, so a Surface can only be made once a QGuiApplication exists (headless:
// QT_QPA_PLATFORM=offscreen); the constructor throws std::logic_error before.
class Surface {
 public:
  // Told after each drawing call of the part that changed, in the widget's logical pixels.
  using Changed = std::function<void(const QRect& logicalRect)>;

  explicit Surface(Size tableSize, double zoom = 1.0, double devicePixelRatio = 1.0);

  [[nodiscard]] Size tableSize() const noexcept { return tableSize_; }
  [[nodiscard]] double zoom() const noexcept { return zoom_; }
  [[nodiscard]] double devicePixelRatio() const noexcept { return devicePixelRatio_; }
  // Device pixels per table pixel.
  [[nodiscard]] double scale() const noexcept { return zoom_ * devicePixelRatio_; }
  [[nodiscard]] const QImage& image() const noexcept { return image_; }
  [[nodiscard]] QImage& image() noexcept { return image_; }
  // The bare table, device pixels like image(), made afresh on each call (for tools and tests).
  [[nodiscard]] QImage felt() const;
  // The bare table's rows. The felt's shading is the same above and below the table's middle, so
  // the surface keeps its upper half only: rows y and height - 1 - y are one row.
  struct FeltRows {
    const std::uint32_t* rows;
    std::size_t stride;  // in pixels
    int kept;            // rows 0 to kept - 1
    int height;
    [[nodiscard]] const std::uint32_t* operator()(int y) const noexcept {
      return rows + static_cast<std::size_t>(y < kept ? y : height - 1 - y) * stride;
    }
  };
  // A copy to hold in a loop that writes pixels, which the compiler must otherwise assume may
  // change the surface's own fields.
  [[nodiscard]] FeltRows feltRows() const noexcept {
    return {feltRows_, feltStride_, feltRowsKept_, height_};
  }
  [[nodiscard]] const std::uint32_t* feltRow(int y) const noexcept { return feltRows()(y); }
  // Shows the bare table again over a rectangle of image(), in device pixels.
  void showFelt(const QRect& deviceRect);

  void setChangedCallback(Changed changed) { changed_ = std::move(changed); }
  // Writes image() as a PNG file; false when it cannot.
  [[nodiscard]] bool savePng(const QString& path) const;

  // The device pixels that cover a rectangle of the table, rounded outward with a pixel to spare
  // for the rounding of the pictures drawn there, and clipped to the image.
  [[nodiscard]] QRect deviceRectOf(const Rect& tableRect) const;
  [[nodiscard]] QRect deviceRectOf(const QRect& logicalRect) const;
  // The top-left device pixel of a table place.
  [[nodiscard]] QPoint devicePointOf(Point place) const;
  [[nodiscard]] QRect logicalRectOf(const QRect& deviceRect) const;

  // For the renderer: the image no longer shows the table as the engine has it (new, or painted
  // by a table of another engine), so the next drawing call repaints all of it.
  [[nodiscard]] const void* shownTable() const noexcept { return shownTable_; }
  void setShownTable(const void* table) noexcept { shownTable_ = table; }
  void reportChanged(const QRect& deviceRect) const;

 private:
  Size tableSize_;
  double zoom_;
  double devicePixelRatio_;
  QImage image_;
  QImage feltHalf_;  // the bare table's rows 0 to (height + 1) / 2 - 1
  const std::uint32_t* feltRows_ = nullptr;
  std::size_t feltStride_ = 0;  // in pixels
  int feltRowsKept_ = 0;
  int height_ = 0;  // of image(), in device pixels
  Changed changed_;
  const void* shownTable_ = nullptr;
};

// The surfaces of this process by hdc. Registering under an hdc replaces what it had.
void registerSurface(std::int32_t hdc, std::shared_ptr<Surface> surface);
void unregisterSurface(std::int32_t hdc);
// The surface registered under hdc, or nullptr.
[[nodiscard]] Surface* surfaceFor(std::int32_t hdc) noexcept;
// Every registered surface forgets the table it shows, so its next drawing call repaints it
// whole: for the renderer, when the pictures change.
void forgetShownTables() noexcept;

}  // namespace kestrance::cards
