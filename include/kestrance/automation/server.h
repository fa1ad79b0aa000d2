// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "kestrance/automation/guid.h"
#include "kestrance/automation/object.h"

namespace kestrance::automation {

// Result codes of the in-process server entry points, with the platform's values.
using HResult = std::int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kFalseResult = 1;
inline constexpr HResult kNoInterface = static_cast<HResult>(0x80004002u);
inline constexpr HResult kPointer = static_cast<HResult>(0x80004003u);
inline constexpr HResult kFail = static_cast<HResult>(0x80004005u);
inline constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);
inline constexpr HResult kSelfRegisterClass = static_cast<HResult>(0x80040201u);

// The class factory that DllGetClassObject hands out (for kIidClassFactory or kIidUnknown). It
// belongs to the library, which keeps it for the life of the process.
class ClassFactory {
 public:
  virtual ~ClassFactory();
  virtual ObjectRef createInstance() = 0;
  virtual void lockServer(bool lock) = 0;
};

// The four entry points every in-process server library exports with C linkage:
//   HResult DllGetClassObject(const Guid* classId, const Guid* interfaceId, void** factory);
//   HResult DllCanUnloadNow();          // kOk when no object and no lock remain, else kFalseResult
//   HResult DllRegisterServer();
//   HResult DllUnregisterServer();
using DllGetClassObjectFn = HResult (*)(const Guid*, const Guid*, void**);
using DllCanUnloadNowFn = HResult (*)();
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();

// Counts a server's live objects and factory locks, for DllCanUnloadNow.
class ServerCounter {
 public:
  void objectCreated() noexcept { objects_.fetch_add(1); }
  void objectDestroyed() noexcept { objects_.fetch_sub(1); }
  void lock() noexcept { locks_.fetch_add(1); }
  void unlock() noexcept { locks_.fetch_sub(1); }
  [[nodiscard]] bool canUnload() const noexcept {
    return objects_.load() == 0 && locks_.load() == 0;
  }

 private:
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

// The absolute path of the shared library that contains the given address (dladdr).
std::filesystem::path libraryContaining(const void* address);

// Runs the body of DllRegisterServer or DllUnregisterServer: kOk, or kSelfRegisterClass with the
// reason (the registry file, what the system said) in lastError(), as a boundary method leaves
// its error, prefixed with the entry point's name; success clears it.
HResult selfRegistration(std::string_view entryPoint, const std::function<void()>& step) noexcept;

}  // namespace kestrance::automation
