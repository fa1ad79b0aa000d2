// SPDX-License-Identifier: MIT
// The headless defaults and the installed services, as on every platform; the Windows build has
// no std::mutex and no localtime_r, so it keeps its own copy of this file.
#include "kestrance/platform/host_services.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "automation/windows/slim_lock.h"
#include "platform/windows/local_clock.h"

namespace kestrance::platform {

HostServices::~HostServices() = default;

float HostServices::screenWidthTwips() { return 12000.0F; }

float HostServices::secondsSinceMidnight() { return windows::localSecondsSinceMidnight(); }

void HostServices::showBusyPointer() {}
void HostServices::showDefaultPointer() {}

void HostServices::messageBox(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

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
