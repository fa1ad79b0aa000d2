// SPDX-License-Identifier: MIT
// The headless default clock on Windows, whose build has no localtime_r; the other defaults and
// the installed services are every platform's (../default_host_services.cpp).
#include "kestrance/platform/host_services.h"

#include <windows.h>

#include "platform/windows/local_clock.h"

namespace kestrance::platform {

float HostServices::secondsSinceMidnight() { return windows::localSecondsSinceMidnight(); }

}  // namespace kestrance::platform
