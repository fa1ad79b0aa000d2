// SPDX-License-Identifier: MIT
// The headless defaults of the host services that read no clock and take no lock, the same on
// every platform (the clock and the installed services are each platform's own).
#include <cstdio>

#include "kestrance/platform/host_services.h"

namespace kestrance::platform {

HostServices::~HostServices() = default;

float HostServices::screenWidthTwips() { return 12000.0F; }

void HostServices::showBusyPointer() {}
void HostServices::showDefaultPointer() {}

void HostServices::messageBox(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace kestrance::platform
