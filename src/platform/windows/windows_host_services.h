// SPDX-License-Identifier: MIT
#pragma once

#include "kestrance/platform/host_services.h"

namespace kestrance::platform::windows {

// The host services of a Windows desktop: the real screen, the system's pointers and message box.
class WindowsHostServices final : public HostServices {
 public:
  // The primary screen's width in pixels at the screen's own pixels per logical inch (1440 twips
  // an inch).
  [[nodiscard]] float screenWidthTwips() override;
  [[nodiscard]] float secondsSinceMidnight() override;
  void showBusyPointer() override;
  void showDefaultPointer() override;
  // A modal MessageBoxW owned by the calling thread's active window (the host's form): OK only,
  // no icon.
  void messageBox(std::string_view text, std::string_view caption) override;
};

}  // namespace kestrance::platform::windows
