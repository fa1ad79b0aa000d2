// SPDX-License-Identifier: MIT
#include "desktop/table_handle.h"

#include <atomic>

namespace kestrance::desktop {

std::int32_t newTableHandle() {
  // Far from the small numbers that tests and headless hosts pick for their own surfaces.
  static std::atomic<std::int32_t> next{0x4B530001};
  return next.fetch_add(1);
}

}  // namespace kestrance::desktop
