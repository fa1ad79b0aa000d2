// SPDX-License-Identifier: MIT
#include "desktop/desktop_host_services.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "desktop/text.h"

namespace kestrance::desktop {

namespace {

// Answers the game's platform calls through Qt, in twips where the game wants them, and keeps at
// most one override cursor of its own on the application's stack.
constexpr double kTwipsPerPixel = 15.0;

}  // namespace

DesktopHostServices::DesktopHostServices(std::function<double()> screenWidth, QWidget* dialogParent)
    : screenWidth_(std::move(screenWidth)), dialogParent_(dialogParent) {}

DesktopHostServices::~DesktopHostServices() {
  // A pointer left busy by a failed recycle must not outlive the window that set it.
  showDefaultPointer();
}

float DesktopHostServices::screenWidthTwips() {
  // A width of 800 pixels gives 12000 twips.
  return static_cast<float>(screenWidth_() * kTwipsPerPixel);
}

float DesktopHostServices::secondsSinceMidnight() {
  return fixedTime_ ? *fixedTime_ : HostServices::secondsSinceMidnight();
}

void DesktopHostServices::showBusyPointer() {
  // Qt stacks override cursors, so a second push would leave the pointer busy after a single
  // restore.
  if (busy_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
}

void DesktopHostServices::showDefaultPointer() {
  if (!busy_) return;
  QApplication::restoreOverrideCursor();
  busy_ = false;
}

void DesktopHostServices::messageBox(std::string_view text, std::string_view caption) {
  // The QPointer turns null if the parent widget is destroyed first; the box then opens without a
  // parent.
  QMessageBox box(QMessageBox::NoIcon, toQString(caption), toQString(text), QMessageBox::Ok,
                  dialogParent_.data());
  box.exec();
}

}  // namespace kestrance::desktop
