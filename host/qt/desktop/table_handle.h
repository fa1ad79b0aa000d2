// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kestrance::desktop {

// A new 32-bit handle for a table's drawing surface, the hdc under which it is registered with
// the card renderer and that every call into the game carries. Handles are never reused in a
// process, so an engine still drawing on an old one finds no surface instead of a wrong one.
[[nodiscard]] std::int32_t newTableHandle();

}  // namespace kestrance::desktop
