// SPDX-License-Identifier: MIT
// The headless default clock, the local time of day; the other defaults and the installed
// services are every platform's (default_host_services.cpp).
#include "kestrance/platform/host_services.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace kestrance::platform {

float HostServices::secondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  // When the local time cannot be worked out, the clock reads midnight.
  if (localtime_r(&whole, &local) == nullptr) {
    return 0.0F;
  }
  // to_time_t may round; the fraction is what lies between the whole second and now.
  const auto fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  // Neither a leap second nor rounding to single precision may reach the next day.
  constexpr float kDay = 86400.0F;
  // Floats of this size lie 1/128 apart, so 86399.999 rounds up to 86400 and is then pulled back
  // to 86399.9921875.
  const auto single = static_cast<float>(seconds);
  return single < kDay ? single : std::nextafter(kDay, 0.0F);
}

}  // namespace kestrance::platform
