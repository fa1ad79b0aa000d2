// SPDX-License-Identifier: MIT
#include "kestrance/automation/server.h"

#include <windows.h>

#include <string>

#include "kestrance/automation/errors.h"

namespace kestrance::automation {

ClassFactory::~ClassFactory() = default;

std::filesystem::path libraryContaining(const void* address) {
  HMODULE module = nullptr;
  // The unchanged-refcount flag adds no reference, so there is no module handle to free.
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module) == 0) {
    raise(static_cast<std::int32_t>(ErrorNumber::InternalError),
          "no loaded library contains the given address");
  }
  // A path may be longer than MAX_PATH; grow until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      raise(static_cast<std::int32_t>(ErrorNumber::InternalError),
            "the library's file name cannot be read");
    }
    // A name that was cut off returns the full buffer size, so only a smaller length is complete:
    // 260 from a buffer of 260 means trying again with 520.
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace kestrance::automation
