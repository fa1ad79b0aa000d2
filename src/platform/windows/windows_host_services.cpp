// SPDX-License-Identifier: MIT
#include "platform/windows/windows_host_services.h"

#include <windows.h>

#include <string>

#include "automation/windows/wide_text.h"
#include "platform/windows/local_clock.h"

namespace kestrance::platform::windows {

namespace {

// Serves the host calls through Win32. Screen width is turned from pixels into twips with the
// screen's reported density, and the time of day comes from the local clock helper.
constexpr int kTwipsPerInch = 1440;
constexpr int kStandardPixelsPerInch = 96;

int screenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  // With no device context or no positive density, the standard value is used, which also keeps
  // the caller's division away from zero.
  if (screen == nullptr) return kStandardPixelsPerInch;
  const int perInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return perInch > 0 ? perInch : kStandardPixelsPerInch;
}

}  // namespace

float WindowsHostServices::screenWidthTwips() {
  const int pixels = GetSystemMetrics(SM_CXSCREEN);
  // At 96 pixels an inch, 1920 pixels give 1920 * 1440 / 96 = 28800 twips.
  return static_cast<float>(pixels) * static_cast<float>(kTwipsPerInch) /
         static_cast<float>(screenPixelsPerInch());
}

float WindowsHostServices::secondsSinceMidnight() { return localSecondsSinceMidnight(); }

void WindowsHostServices::showBusyPointer() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }

void WindowsHostServices::showDefaultPointer() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void WindowsHostServices::messageBox(std::string_view text, std::string_view caption) {
  // The wide copies are named so that their buffers outlive the modal call.
  const std::wstring wideText = automation::windows::widen(text);
  const std::wstring wideCaption = automation::windows::widen(caption);
  MessageBoxW(GetActiveWindow(), wideText.c_str(), wideCaption.c_str(), MB_OK);
}

}  // namespace kestrance::platform::windows
