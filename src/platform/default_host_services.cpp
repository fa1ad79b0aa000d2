// SPDX-License-Identifier: MIT
// The headless defaults of the host services and the one slot of the services installed, the same
// on every platform but for the lock; the clock is each platform's own (host_services.cpp).
#include <cstdio>
#include <memory>
#include <utility>

#include "kestrance/platform/host_services.h"

#ifdef _WIN32
// The Windows build has no std::mutex.
#include "automation/windows/slim_lock.h"
#else
#include <mutex>
#endif

namespace kestrance::platform {

HostServices::~HostServices() = default;

float HostServices::screenWidthTwips() { return 12000.0F; }

void HostServices::showBusyPointer() {}
void HostServices::showDefaultPointer() {}

void HostServices::messageBox(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

namespace {

#ifdef _WIN32
using Lock = automation::windows::SlimLock;
using Guard = automation::windows::SlimLock::Guard;
#else
using Lock = std::mutex;
using Guard = std::lock_guard<std::mutex>;
#endif

struct Installed {
  Lock lock;
  std::shared_ptr<HostServices> services;
};
Installed& installed() {
  static Installed instance;
  return instance;
}

}  // namespace

std::shared_ptr<HostServices> installHostServices(std::shared_ptr<HostServices> services) {
  auto& slot = installed();
  const Guard guard(slot.lock);
  return std::exchange(slot.services, std::move(services));
}

std::shared_ptr<HostServices> hostServices() {
  static const auto defaults = std::make_shared<HostServices>();
  auto& slot = installed();
  const Guard guard(slot.lock);
  return slot.services ? slot.services : defaults;
}

}  // namespace kestrance::platform
