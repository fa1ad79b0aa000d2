// SPDX-License-Identifier: MIT
#include "kestrance/automation/server.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdint>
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
namespace {

// The soname that a loaded library's dynamic section names, or empty when it names none.
std::string sonameOf(const link_map& library) {
  const char* strings = nullptr;
  std::uintptr_t soname = 0;
  bool named = false;
  for (const ElfW(Dyn)* entry = library.l_ld; entry != nullptr && entry->d_tag != DT_NULL;
       ++entry) {
    if (entry->d_tag == DT_STRTAB) {
      std::uintptr_t address = entry->d_un.d_ptr;
      // The loader relocates these entries in place on most machines; where it does not, the
      // value is still an offset from the library's base.
      if (address < library.l_addr) address += library.l_addr;
      // The dynamic section holds the table's address as an integer.
      strings = reinterpret_cast<const char*>(address);  // NOLINT(performance-no-int-to-ptr)
    } else if (entry->d_tag == DT_SONAME) {
      soname = entry->d_un.d_val;
      named = true;
    }
  }
  return named && strings != nullptr ? std::string(strings + soname) : std::string();
}

}  // namespace

std::filesystem::path libraryContaining(const void* address) {
  Dl_info info{};
  link_map* library = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&library), RTLD_DL_LINKMAP) == 0 ||
      info.dli_fname == nullptr || *info.dli_fname == '\0') {
    raise(static_cast<std::int32_t>(ErrorNumber::InternalError),
          "no loaded library contains the given address");
  }
  std::error_code failure;
  auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(info.dli_fname), failure);
  if (failure) {
    path = std::filesystem::absolute(info.dli_fname);
  }
  // A versioned library is named by its soname (libKestrance.so.1), the link that a minor
  // upgrade moves to the new file, rather than by the file it points to today.
  if (library != nullptr) {
    const std::string soname = sonameOf(*library);
    if (!soname.empty() && soname.find('/') == std::string::npos) {
      auto linked = path.parent_path() / soname;
      if (std::filesystem::equivalent(linked, path, failure) && !failure) return linked;
    }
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
