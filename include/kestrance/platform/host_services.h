// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

namespace kestrance::platform {

// What the game needs from its host. A host installs its own implementation once per process;
// until then the headless defaults below serve.
class HostServices {
 public:
  virtual ~HostServices();

  // Width of the whole screen in twips (15 twips a pixel). Default 12000: an 800-pixel screen.
  [[nodiscard]] virtual float screenWidthTwips();
  // Seconds since local midnight, with the fraction. Default: the real local clock.
  [[nodiscard]] virtual float secondsSinceMidnight();
  // The busy (hourglass) pointer and the default pointer. Default: nothing.
  virtual void showBusyPointer();
  virtual void showDefaultPointer();
  // A modal message box with an OK button only and no icon; returns when it is closed.
  // Default: one line "caption: text" on standard error.
  virtual void messageBox(std::string_view text, std::string_view caption);
};

// Installs the host's services (nullptr puts the headless defaults back) and returns the ones that
// were installed before.
std::shared_ptr<HostServices> installHostServices(std::shared_ptr<HostServices> services);
// The services installed now. The caller holds them for as long as it uses them, so a host that
// installs others from inside a call (a message box's loop, say) never destroys the running one.
std::shared_ptr<HostServices> hostServices();

}  // namespace kestrance::platform
