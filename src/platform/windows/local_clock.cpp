// SPDX-License-Identifier: MIT
#include "platform/windows/local_clock.h"

#include <windows.h>

#include <cmath>

namespace kestrance::platform::windows {

float localSecondsSinceMidnight() noexcept {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const double seconds =
      now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
  // Rounding to single precision must not reach the next day.
  constexpr float kDay = 86400.0F;
  const auto single = static_cast<float>(seconds);
  return single < kDay ? single : std::nextafter(kDay, 0.0F);
}

}  // namespace kestrance::platform::windows
