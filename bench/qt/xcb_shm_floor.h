// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

namespace kestrance::bench {

// The display path's own floor under a widget frame, with no toolkit: a window of its own on the
// X server (DISPLAY) and a shared-memory picture of it (MIT-SHM). A frame copies a region from a
// prepared picture into the shared picture, puts each of its rectangles to the window and waits
// for the server in one round trip: what Qt's backing store does for a frame, without its
// event delivery, repaint manager, painter or event-reader thread. Measured only; the window
// does not draw this way.
class XcbShmFloor {
 public:
  // A window of the given device pixels; isReady() says whether the server and MIT-SHM took it.
  explicit XcbShmFloor(QSize devicePixels);
  ~XcbShmFloor();
  XcbShmFloor(const XcbShmFloor&) = delete;
  XcbShmFloor& operator=(const XcbShmFloor&) = delete;

  [[nodiscard]] bool isReady() const noexcept;
  // One frame of the region (device pixels) from picture (RGB32, the window's size); false when
  // the connection failed.
  bool frame(const QImage& picture, const std::vector<QRect>& region);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace kestrance::bench
