// SPDX-License-Identifier: MIT
#include "server/registration_failure.h"

#include <cwchar>

#include "automation/windows/com_errors.h"
#include "automation/windows/wide_text.h"
#include "server/server_module.h"

namespace kestrance::windows {

// Turns a failed registration step into error information that a person can read. The system's
// message for the step's code is looked up, joined with the entry point's name and the step's own
// description, and posted for the thread, while the HRESULT chosen by the entry point passes
// through unchanged. A Win32 error wrapped in an HRESULT is looked up by its low word, so
// 0x80070005 is looked up as 5.
std::wstring systemErrorText(HRESULT result) {
  // The system's messages are numbered by Win32 code; other HRESULTs are looked up as they are.
  const DWORD code = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                                : static_cast<DWORD>(result);
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system writes the address of its own buffer through
  // this argument, hence the cast, and LocalFree must release it. Ignoring inserts matters because
  // a message with placeholders would otherwise ask for arguments that are not supplied.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return {};
  std::wstring text(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && std::iswspace(text.back()) != 0) text.pop_back();
  return text;
}

HRESULT reportRegistrationFailure(HRESULT returned, const wchar_t* entry,
                                  const RegistrationStep& step) noexcept {
  try {
    wchar_t code[16] = {};
    std::swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(step.result));
    const std::wstring reason = systemErrorText(step.result);
    std::wstring description = std::wstring(entry) + L" failed: " + step.failure + L": ";
    // Gives "Access is denied. (0x80070005)" where the system has a text, and the bare "0x..."
    // code where it has none.
    description += reason.empty() ? std::wstring(code) : reason + L" (" + code + L")";
    automation::windows::postErrorInfo(automation::windows::narrow(description),
                                       serverPath().filename().wstring(), IID_NULL);
  } catch (...) {
    // Without the text the caller still has the code.
  }
  return returned;
}

}  // namespace kestrance::windows
