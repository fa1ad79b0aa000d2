// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <filesystem>

#include "kestrance/automation/server.h"

namespace kestrance::windows {

// The DLL that holds this server, as DllMain was given it.
HINSTANCE serverModule() noexcept;
void setServerModule(HINSTANCE module) noexcept;
std::filesystem::path serverPath();

// Live objects and class factory locks of this DLL, for DllCanUnloadNow.
automation::ServerCounter& serverCounter() noexcept;

// The type library in this DLL's resources (TYPELIB 1). Returns a reference the caller owns.
HRESULT loadServerTypeLibrary(ITypeLib** library) noexcept;

}  // namespace kestrance::windows
