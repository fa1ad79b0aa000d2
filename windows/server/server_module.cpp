// SPDX-License-Identifier: MIT
#include "server/server_module.h"

#include "kestrance/automation/errors.h"

namespace kestrance::windows {

namespace {

// Keeps the state that the whole DLL shares, the module handle and the counter of objects and
// locks, in function-local statics, and finds the DLL's path to load the type library from it.
HINSTANCE& module() noexcept {
  static HINSTANCE instance = nullptr;
  return instance;
}

}  // namespace

HINSTANCE serverModule() noexcept { return module(); }
void setServerModule(HINSTANCE instance) noexcept { module() = instance; }

std::filesystem::path serverPath() {
  // The address of this very function lies inside the DLL, so the lookup finds the DLL and not the
  // host's executable, without needing the stored handle.
  return automation::libraryContaining(reinterpret_cast<const void*>(&serverPath));
}

automation::ServerCounter& serverCounter() noexcept {
  static automation::ServerCounter counter;
  return counter;
}

HRESULT loadServerTypeLibrary(ITypeLib** library) noexcept {
  if (library == nullptr) return E_POINTER;
  *library = nullptr;
  try {
    const std::wstring path = serverPath().wstring();
    // REGKIND_NONE loads the library without registering it, so creating an object does not write
    // to the registry; DllRegisterServer registers in a step of its own.
    return LoadTypeLibEx(path.c_str(), REGKIND_NONE, library);
  } catch (...) {
    return TYPE_E_CANTLOADLIBRARY;
  }
}

}  // namespace kestrance::windows
