// SPDX-License-Identifier: MIT
#include "tests/support/message_box_watcher.h"

#include <algorithm>

namespace kestrance::windows::testing {

namespace {

constexpr DWORD kPollMilliseconds = 25;

std::wstring textOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct Reading {
  SeenMessageBox box;
  bool hasText = false;
};

BOOL CALLBACK readChild(HWND child, LPARAM context) {
  auto& reading = *reinterpret_cast<Reading*>(context);
  const std::wstring kind = classOf(child);
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (_wcsicmp(kind.c_str(), L"Button") == 0) {
    reading.box.buttons.push_back(textOf(child));
    // Worked out anew at each button: OK alone gives true, and a second button such as Cancel
    // turns it false for good.
    reading.box.okOnly = reading.box.buttons.size() == 1 && GetDlgCtrlID(child) == IDOK;
  } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
    // The static with id 0xFFFF carries the message; another one counts as an icon only if it is
    // visible and really holds one.
    if (GetDlgCtrlID(child) == 0xFFFF) {
      reading.box.text = textOf(child);
      reading.hasText = true;
    } else if ((style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
               SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      reading.box.hasIcon = true;
    }
  }
  return TRUE;
}

struct Search {
  std::vector<HWND> boxes;
};

BOOL CALLBACK findBox(HWND window, LPARAM context) {
  // #32770 is the window class of all system dialogs, so the message control is required too.
  if (IsWindowVisible(window) && classOf(window) == L"#32770" &&
      GetDlgItem(window, 0xFFFF) != nullptr) {
    reinterpret_cast<Search*>(context)->boxes.push_back(window);
  }
  return TRUE;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher() {
  // The lock and the event must exist before the thread starts, since watch uses both.
  InitializeCriticalSection(&lock_);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, &MessageBoxWatcher::watch, this, 0, nullptr);
}

MessageBoxWatcher::~MessageBoxWatcher() {
  SetEvent(stop_);
  // The thread must have ended before its event and lock are destroyed.
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(stop_);
  DeleteCriticalSection(&lock_);
}

std::vector<SeenMessageBox> MessageBoxWatcher::waitFor(std::size_t count, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    EnterCriticalSection(&lock_);
    std::vector<SeenMessageBox> seen = seen_;
    LeaveCriticalSection(&lock_);
    // On a timeout the list may be shorter than count; with 0 milliseconds it is still read once.
    if (seen.size() >= count || GetTickCount64() >= deadline) return seen;
    Sleep(kPollMilliseconds);
  }
}

DWORD WINAPI MessageBoxWatcher::watch(void* self) {
  auto& watcher = *static_cast<MessageBoxWatcher*>(self);
  while (WaitForSingleObject(watcher.stop_, kPollMilliseconds) == WAIT_TIMEOUT) {
    Search search;
    EnumWindows(&findBox, reinterpret_cast<LPARAM>(&search));
    for (HWND box : search.boxes) {
      EnterCriticalSection(&watcher.lock_);
      // A box can outlive the posted click by some polls; without this check it would be recorded
      // twice.
      const bool known =
          std::find(watcher.closed_.begin(), watcher.closed_.end(), box) != watcher.closed_.end();
      LeaveCriticalSection(&watcher.lock_);
      if (known) continue;
      Reading reading;
      reading.box.caption = textOf(box);
      EnumChildWindows(box, &readChild, reinterpret_cast<LPARAM>(&reading));
      // The box is not added to closed_, so the next poll reads it again.
      if (!reading.hasText) continue;  // still being built
      EnterCriticalSection(&watcher.lock_);
      watcher.seen_.push_back(reading.box);
      watcher.closed_.push_back(box);
      LeaveCriticalSection(&watcher.lock_);
      // Recorded first, closed second: once the click ends the box, seen_ already has it. Posting
      // does not wait for the box's thread.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  }
  return 0;
}

std::string narrowText(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

}  // namespace kestrance::windows::testing
