// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace kestrance::automation::windows {

// A process-local lock for the few tables that a server shares between threads. The compiler's
// Win32 thread model has no std::mutex, so the platform's slim reader/writer lock stands in.
class SlimLock {
 public:
  class Guard {
   public:
    explicit Guard(SlimLock& lock) noexcept : lock_(lock) { AcquireSRWLockExclusive(&lock_.lock_); }
    ~Guard() { ReleaseSRWLockExclusive(&lock_.lock_); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    SlimLock& lock_;
  };

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace kestrance::automation::windows
