// SPDX-License-Identifier: MIT
// The clock and the installed services on Windows, whose build has no std::mutex and no
// localtime_r; the other defaults are every platform's (../default_host_services.cpp).
#include "kestrance/platform/host_services.h"

#include <windows.h>

#include <utility>

#include "automation/windows/slim_lock.h"
#include "platform/windows/local_clock.h"

namespace kestrance::platform {

float HostServices::secondsSinceMidnight() { return windows::localSecondsSinceMidnight(); }

namespace {

struct Installed {
  automation::windows::SlimLock lock;
  std::shared_ptr<HostServices> services;
};
Installed& installed() {
  static Installed instance;
  return instance;
}

}  // namespace

std::shared_ptr<HostServices> installHostServices(std::shared_ptr<HostServices> services) {
  auto& slot = installed();
  const automation::windows::SlimLock::Guard guard(slot.lock);
  return std::exchange(slot.services, std::move(services));
}

std::shared_ptr<HostServices> hostServices() {
  static const auto defaults = std::make_shared<HostServices>();
  auto& slot = installed();
  const automation::windows::SlimLock::Guard guard(slot.lock);
  return slot.services ? slot.services : defaults;
}

}  // namespace kestrance::platform
