// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "kestrance/platform/host_services.h"

namespace kestrance::testing {

// Host services with a fixed screen and clock that remember the pointer changes and message
// boxes, so tests can check what the host was asked to show.
class FakeHost final : public platform::HostServices {
 public:
  float screenWidthTwips() override { return widthTwips; }
  float secondsSinceMidnight() override { return clock; }
  void showBusyPointer() override { pointer.push_back("busy"); }
  void showDefaultPointer() override { pointer.push_back("default"); }
  void messageBox(std::string_view text, std::string_view caption) override {
    messages.push_back({std::string(text), std::string(caption)});
  }

  float widthTwips = 12000.0f;
  float clock = 45296.25f;
  std::vector<std::string> pointer;
  struct Message {
    std::string text;
    std::string caption;
  };
  std::vector<Message> messages;
};

}  // namespace kestrance::testing
