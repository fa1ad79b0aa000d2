// SPDX-License-Identifier: MIT
// `kestrance register LIBRARY` and `kestrance unregister LIBRARY`: what regsvr32 is on Windows.
#pragma once

#include <iosfwd>
#include <string>

namespace kestrance::cli {

enum class ServerAction { Register, Unregister };

// Loads the in-process server LIBRARY (a relative path is taken from the current folder, never
// searched for on the library path), calls its DllRegisterServer or DllUnregisterServer and says
// what happened: 0 when it succeeded, 1 with the reason (the entry point's lastError(), or why the
// library could not be loaded or has no such entry point) on err.
int serverCommand(ServerAction action, const std::string& library, std::ostream& out,
                  std::ostream& err);

}  // namespace kestrance::cli
