// SPDX-License-Identifier: MIT
#include "kestrance/platform/host_services.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "installed_services.h"

namespace kestrance::platform {

float HostServices::secondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  if (localtime_r(&whole, &local) == nullptr) {
    return 0.0F;
  }
  // to_time_t may round; the fraction is what lies between the whole second and now.
  const auto fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  // Neither a leap second nor rounding to single precision may reach the next day.
  constexpr float kDay = 86400.0F;
  const auto single = static_cast<float>(seconds);
  return single < kDay ? single : std::nextafter(kDay, 0.0F);
}

namespace {

using Installed = InstalledServices<std::mutex, std::lock_guard<std::mutex>>;
Installed& installed() {
  static Installed instance;
  return instance;
}

}  // namespace

std::shared_ptr<HostServices> installHostServices(std::shared_ptr<HostServices> services) {
  return installed().install(std::move(services));
}

std::shared_ptr<HostServices> hostServices() { return installed().current(); }

}  // namespace kestrance::platform
