// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>

#include "kestrance/platform/host_services.h"

namespace kestrance::platform {

// The host services installed in the process, behind the platform's lock (Lock, and Guard that
// holds it for a scope): the one slot that installHostServices fills and hostServices reads.
template <class Lock, class Guard>
class InstalledServices {
 public:
  std::shared_ptr<HostServices> install(std::shared_ptr<HostServices> services) {
    const Guard guard(lock_);
    return std::exchange(services_, std::move(services));
  }
  // The services installed, or the headless defaults when none are.
  std::shared_ptr<HostServices> current() {
    static const auto defaults = std::make_shared<HostServices>();
    const Guard guard(lock_);
    return services_ ? services_ : defaults;
  }

 private:
  Lock lock_;
  std::shared_ptr<HostServices> services_;
};

}  // namespace kestrance::platform
