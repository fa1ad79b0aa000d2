// SPDX-License-Identifier: MIT
// Forced into every GoogleTest compilation of the Windows build (see CMakeLists.txt). GoogleTest's
// own Notification rests on std::mutex, which the compiler's Win32 thread model lacks; this one
// rests on a Win32 event and stands in for it.
#pragma once

#ifdef __cplusplus
#include <windows.h>

namespace testing::internal {

class Notification {
 public:
  Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace testing::internal
#endif
