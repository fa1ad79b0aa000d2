// SPDX-License-Identifier: MIT
#include "cli/cli_host_services.h"

namespace kestrance::cli {

namespace {

// Serves a screen width, a time of day and message boxes without a display; 1024 pixels make 15360
// twips, and an unset clock defers to the base class.
constexpr float kTwipsPerPixel = 15.0f;

}  // namespace

float CliHostServices::screenWidthTwips() {
  return static_cast<float>(screenWidthPixels_) * kTwipsPerPixel;
}

float CliHostServices::secondsSinceMidnight() {
  return clock_ ? *clock_ : HostServices::secondsSinceMidnight();
}

void CliHostServices::messageBox(std::string_view text, std::string_view caption) {
  messages_ << caption << ": " << text << '\n';
}

}  // namespace kestrance::cli
