// SPDX-License-Identifier: MIT
// The clock and the installed services on Windows, whose build has no std::mutex and no
// localtime_r; the other defaults are every platform's (../default_host_services.cpp).
#include "kestrance/platform/host_services.h"

#include <windows.h>

#include <utility>

#include "automation/windows/slim_lock.h"
#include "platform/installed_services.h"
#include "platform/windows/local_clock.h"

namespace kestrance::platform {

float HostServices::secondsSinceMidnight() { return windows::localSecondsSinceMidnight(); }

namespace {

using Installed =
    InstalledServices<automation::windows::SlimLock, automation::windows::SlimLock::Guard>;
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
