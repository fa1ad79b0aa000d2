// SPDX-License-Identifier: MIT
#pragma once

namespace kestrance::platform::windows {

// Seconds since local midnight with the milliseconds, from the system's local time; always below
// 86400 in single precision.
float localSecondsSinceMidnight() noexcept;

}  // namespace kestrance::platform::windows
