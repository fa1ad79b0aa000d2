// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

namespace kestrance::windows {

// The outcome of one registration step: S_OK, or the error with what failed (a registry key under
// HKEY_CLASSES_ROOT, a type library), so that the reason reaches the caller of DllRegisterServer.
struct RegistrationStep {
  HRESULT result = S_OK;
  std::wstring failure;  // e.g. "cannot write HKEY_CLASSES_ROOT\CLSID\{...}\ProgID"

  bool failed() const noexcept { return FAILED(result); }
};

// The system's text for an error ("Access is denied."), or an empty text where it has none.
std::wstring systemErrorText(HRESULT result);

// Leaves "<entry> failed: <step's failure>: <system's text> (0x8007....)" in the thread's error
// information (GetErrorInfo), where regsvr32 and other callers of a server's entry points read
// it, and returns the entry point's own code (SELFREG_E_CLASS, SELFREG_E_TYPELIB).
HRESULT reportRegistrationFailure(HRESULT returned, const wchar_t* entry,
                                  const RegistrationStep& step) noexcept;

}  // namespace kestrance::windows
