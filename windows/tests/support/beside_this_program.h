// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

namespace kestrance::windows::testing {

// The DLLs lie next to the test programs in the build.
inline std::wstring besideThisProgram(const wchar_t* file) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + file;
}

}  // namespace kestrance::windows::testing
