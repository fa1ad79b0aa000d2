// SPDX-License-Identifier: MIT
#include "cli/server_command.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "kestrance/automation/server.h"
#include "kestrance/automation/status.h"

namespace kestrance::cli {

int serverCommand(ServerAction action, const std::string& library, std::ostream& out,
                  std::ostream& err) {
  const char* entryPoint =
      action == ServerAction::Register ? "DllRegisterServer" : "DllUnregisterServer";
  // dlopen searches the library path for a name without a slash; the user named a file.
  const std::string path = std::filesystem::absolute(library).lexically_normal().string();
  // The server stays loaded to the end of the process, as the runtime keeps every server it loads.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    err << "kestrance: cannot load " << path << ": " << (reason ? reason : "dlopen failed") << '\n';
    return 1;
  }
  const auto call = reinterpret_cast<automation::DllRegisterServerFn>(dlsym(handle, entryPoint));
  if (call == nullptr) {
    err << "kestrance: " << path << " has no " << entryPoint << ": it is no in-process server\n";
    return 1;
  }
  const automation::HResult result = call();
  if (result != automation::kOk) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    err << "kestrance: " << entryPoint << " of " << path << " failed (" << code
        << "): " << automation::lastError().description << '\n';
    return 1;
  }
  out << entryPoint << " of " << path << " succeeded\n";
  return 0;
}

}  // namespace kestrance::cli
