// SPDX-License-Identifier: MIT
#include "kestrance/automation/server.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

#include "kestrance/automation/errors.h"
#include "kestrance/automation/status.h"

namespace kestrance::automation {

// Out of line, so that the class's type information has one home for every library that
// implements or calls a factory.
ClassFactory::~ClassFactory() = default;

#ifdef __EMSCRIPTEN__
// A WebAssembly module is one file that no library path names, so it registers no server.
std::filesystem::path libraryContaining(const void* /*address*/) {
  raise(static_cast<std::int32_t>(ErrorNumber::InternalError),
        "a WebAssembly module is no library that can be registered");
}
#else
std::filesystem::path libraryContaining(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
    raise(static_cast<std::int32_t>(ErrorNumber::InternalError),
          "no loaded library contains the given address");
  }
  std::error_code failure;
  auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(info.dli_fname), failure);
  if (failure) {
    path = std::filesystem::absolute(info.dli_fname);
  }
  return path;
}
#endif

HResult selfRegistration(std::string_view entryPoint, const std::function<void()>& step) noexcept {
  if (atBoundary(step) == kSuccess) return kOk;
  try {
    const ErrorInfo& error = lastError();
    setLastError(error.number, std::string(entryPoint) + " failed: " + error.description);
  } catch (...) {
    // The reason stays as it was recorded.
  }
  return kSelfRegisterClass;
}

}  // namespace kestrance::automation
