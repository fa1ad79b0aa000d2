// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrance::windows::testing {

// A message box as the user would see it.
struct SeenMessageBox {
  std::wstring caption;
  std::wstring text;
  std::vector<std::wstring> buttons;  // the buttons' texts
  bool okOnly = false;                // exactly one button, and it is OK
  bool hasIcon = false;
};

// Finds the message boxes that appear (in any process of the session), reads each, and closes it
// with its OK button, so that a modal box does not wait for a user who is not there.
class MessageBoxWatcher {
 public:
  // Starts watching on a thread of its own.
  MessageBoxWatcher();
  // Stops watching.
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // Waits until count boxes have been seen or the time is up; returns those seen so far.
  std::vector<SeenMessageBox> waitFor(std::size_t count, DWORD milliseconds);

 private:
  static DWORD WINAPI watch(void* self);

  CRITICAL_SECTION lock_;
  std::vector<SeenMessageBox> seen_;
  std::vector<HWND> closed_;
  HANDLE stop_ = nullptr;
  HANDLE thread_ = nullptr;
};

std::string narrowText(const std::wstring& text);

}  // namespace kestrance::windows::testing
