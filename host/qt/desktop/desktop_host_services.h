// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kestrance/platform/host_services.h"

namespace kestrance::desktop {

// The platform as the game sees it from the desktop window: the screen's width, the pointer, a
// message box over the window, and the time of day.
class DesktopHostServices final : public platform::HostServices {
 public:
  // screenWidth: the width, in table pixels, that the game is to lay the table out across.
  DesktopHostServices(std::function<double()> screenWidth, QWidget* dialogParent);
  ~DesktopHostServices() override;
  DesktopHostServices(const DesktopHostServices&) = delete;
  DesktopHostServices& operator=(const DesktopHostServices&) = delete;

  [[nodiscard]] float screenWidthTwips() override;
  [[nodiscard]] float secondsSinceMidnight() override;
  // The application's override cursor: busy until the default is asked for again.
  void showBusyPointer() override;
  void showDefaultPointer() override;
  // A modal box with the text, the caption as its title, an OK button only and no icon.
  void messageBox(std::string_view text, std::string_view caption) override;

  // The shuffle seeds itself from the time of day; a fixed one replays the same deal.
  void fixTimeOfDay(std::optional<float> seconds) { fixedTime_ = seconds; }
  [[nodiscard]] std::optional<float> fixedTimeOfDay() const noexcept { return fixedTime_; }

 private:
  std::function<double()> screenWidth_;
  QPointer<QWidget> dialogParent_;
  std::optional<float> fixedTime_;
  bool busy_ = false;
};

}  // namespace kestrance::desktop
