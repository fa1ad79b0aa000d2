// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kestrance::automation::windows {

// Our strings are UTF-8; the platform's are UTF-16. Text that is not valid UTF-8 (or UTF-16)
// converts with the platform's replacement character rather than failing a call.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

// A BSTR the caller owns (SysFreeString), or nullptr when allocation fails.
BSTR allocBstr(std::string_view utf8);
std::string narrowBstr(BSTR text);

}  // namespace kestrance::automation::windows
