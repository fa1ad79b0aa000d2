// SPDX-License-Identifier: MIT
#include "web_host_services.h"

#include <string>

#include "page_bridge.h"

namespace kestrance::web {

namespace {
// Answers the engine's requests for screen, clock, pointer and dialogs through the page bridge;
// 100 canvas pixels give 1500 twips.
constexpr float kTwipsPerPixel = 15.0F;
}  // namespace

float WebHostServices::screenWidthTwips() {
  return static_cast<float>(kestrance_canvas_width()) * kTwipsPerPixel;
}

// Tests for presence, not value, so a clock fixed at 0 stays at midnight.
float WebHostServices::secondsSinceMidnight() {
  return fixedClock_ ? *fixedClock_ : HostServices::secondsSinceMidnight();
}

void WebHostServices::showBusyPointer() { kestrance_set_busy_pointer(1); }

void WebHostServices::showDefaultPointer() { kestrance_set_busy_pointer(0); }

void WebHostServices::messageBox(std::string_view text, std::string_view caption) {
  // Copied into strings because a string_view need not end in a null character.
  kestrance_show_message(std::string(text).c_str(), std::string(caption).c_str());
}

}  // namespace kestrance::web
