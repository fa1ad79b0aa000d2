// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>

#include "kestrance/platform/host_services.h"

namespace kestrance::cli {

// The headless host's services: a screen of a chosen width, the time of day fixed when the host
// wants a reproducible deal, and message boxes printed as one line on the host's output.
class CliHostServices final : public platform::HostServices {
 public:
  CliHostServices(int screenWidthPixels, std::optional<float> clock, std::ostream& messages)
      : screenWidthPixels_(screenWidthPixels), clock_(clock), messages_(messages) {}

  float screenWidthTwips() override;
  float secondsSinceMidnight() override;
  void messageBox(std::string_view text, std::string_view caption) override;

  void setClock(std::optional<float> clock) noexcept { clock_ = clock; }
  [[nodiscard]] int screenWidthPixels() const noexcept { return screenWidthPixels_; }

 private:
  int screenWidthPixels_;
  std::optional<float> clock_;
  std::ostream& messages_;
};

}  // namespace kestrance::cli
