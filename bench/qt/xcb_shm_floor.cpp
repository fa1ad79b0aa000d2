// SPDX-License-Identifier: MIT
#include "xcb_shm_floor.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kestrance::bench {

// Shows prepared pictures in an X window through memory shared with the server. The constructor
// connects, creates the window and attaches the segment in that order, returning at the first
// failure, so ready is set only when all of it worked. frame() refuses to draw without ready, and
// the destructor releases only what was reached. Both processes use the same pixels, so each frame
// waits for the server before the next one can overwrite them.
struct XcbShmFloor::Parts {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;
  xcb_shm_seg_t segment = 0;
  std::uint8_t depth = 0;
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool ready = false;

  // A request and its reply: the server has handled everything sent before it.
  void roundTrip() const {
    // X handles a connection's requests in order, so this reply proves the earlier ones are done;
    // the focus itself is ignored. A failed connection gives null, which free accepts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
};

XcbShmFloor::XcbShmFloor(QSize devicePixels) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.width = devicePixels.width();
  p.height = devicePixels.height();
  p.connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails, so the destructor still has one to
  // disconnect.
  if (xcb_connection_has_error(p.connection) != 0) return;
  auto* version =
      xcb_shm_query_version_reply(p.connection, xcb_shm_query_version(p.connection), nullptr);
  if (version == nullptr) return;  // no MIT-SHM on this server
  std::free(version);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(p.connection)).data;
  p.depth = screen->root_depth;
  p.window = xcb_generate_id(p.connection);
  xcb_create_window(p.connection, XCB_COPY_FROM_PARENT, p.window, screen->root, 0, 0,
                    static_cast<std::uint16_t>(p.width), static_cast<std::uint16_t>(p.height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(p.connection, p.window);
  p.gc = xcb_generate_id(p.connection);
  xcb_create_gc(p.connection, p.gc, p.window, 0, nullptr);
  // Four bytes a pixel with no row padding: 1920 by 1080 takes 8,294,400 bytes.
  const std::size_t bytes = static_cast<std::size_t>(p.width) * p.height * 4;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return;
  void* at = shmat(id, nullptr, 0);
  p.segment = xcb_generate_id(p.connection);
  xcb_generic_error_t* error = nullptr;
  if (at != reinterpret_cast<void*>(-1)) {
    // The checked form waits for the server's answer, so the segment is not marked for removal
    // while the attach is still pending.
    error = xcb_request_check(
        p.connection,
        xcb_shm_attach_checked(p.connection, p.segment, static_cast<std::uint32_t>(id), 0));
  }
  // Gone from the system once both sides let go of it.
  shmctl(id, IPC_RMID, nullptr);
  if (at == reinterpret_cast<void*>(-1)) return;
  p.pixels = static_cast<std::uint8_t*>(at);
  // The mapping is already stored in pixels, so the destructor unmaps it even when the server
  // refused the segment.
  if (error != nullptr) {
    std::free(error);
    return;
  }
  p.roundTrip();
  p.ready = true;
}

XcbShmFloor::~XcbShmFloor() {
  Parts& p = *parts_;
  if (p.ready) xcb_shm_detach(p.connection, p.segment);
  if (p.pixels != nullptr) shmdt(p.pixels);
  if (p.connection != nullptr) xcb_disconnect(p.connection);
}

bool XcbShmFloor::isReady() const noexcept { return parts_->ready; }

bool XcbShmFloor::frame(const QImage& picture, const std::vector<QRect>& region) {
  Parts& p = *parts_;
  if (!p.ready) return false;
  const auto stride = static_cast<std::size_t>(p.width) * 4;
  for (const QRect& r : region) {
    const auto bytes = static_cast<std::size_t>(r.width()) * 4;
    // QRect's bottom() is the last row inside the rectangle, hence <=. Nothing is clipped, so
    // rectangles must lie within the picture and the window.
    for (int y = r.top(); y <= r.bottom(); ++y) {
      std::memcpy(
          p.pixels + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(r.x()) * 4,
          picture.constScanLine(y) + static_cast<std::size_t>(r.x()) * 4, bytes);
    }
  }
  for (const QRect& r : region) {
    // Source and destination offsets are equal because the segment mirrors the whole window. No
    // completion event is requested; the round trip below stands in for it.
    xcb_shm_put_image(p.connection, p.window, p.gc, static_cast<std::uint16_t>(p.width),
                      static_cast<std::uint16_t>(p.height), static_cast<std::uint16_t>(r.x()),
                      static_cast<std::uint16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                      static_cast<std::uint16_t>(r.height()), static_cast<std::int16_t>(r.x()),
                      static_cast<std::int16_t>(r.y()), p.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      p.segment, 0);
  }
  p.roundTrip();
  return xcb_connection_has_error(p.connection) == 0;
}

}  // namespace kestrance::bench
