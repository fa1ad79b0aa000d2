// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "kestrance/platform/host_services.h"

namespace kestrance::web {

// The platform as the page provides it: the screen is the table that the canvas shows (15 twips
// a table pixel), the clock is the local one unless the page fixed it (?clock=SECONDS, for
// reproducible deals), the busy pointer is the canvas's cursor and a message box is a page
// dialog.
//
// A page cannot block its script until a dialog closes, so messageBox returns once the dialog is
// shown; the dialog is modal to the page, and the two commands that show one change nothing.
class WebHostServices final : public platform::HostServices {
 public:
  [[nodiscard]] float screenWidthTwips() override;
  [[nodiscard]] float secondsSinceMidnight() override;
  void showBusyPointer() override;
  void showDefaultPointer() override;
  void messageBox(std::string_view text, std::string_view caption) override;

  void setFixedClock(std::optional<float> seconds) noexcept { fixedClock_ = seconds; }
  [[nodiscard]] std::optional<float> fixedClock() const noexcept { return fixedClock_; }

 private:
  std::optional<float> fixedClock_;
};

}  // namespace kestrance::web
