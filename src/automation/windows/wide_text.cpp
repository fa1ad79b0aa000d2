// SPDX-License-Identifier: MIT
#include "automation/windows/wide_text.h"

#include <windows.h>

#include <limits>

namespace kestrance::automation::windows {

namespace {

// The conversion calls take an int length, so a longer text is cut at INT_MAX units instead of
// wrapping to a negative length.
int checkedLength(std::size_t size) {
  return size > static_cast<std::size_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(size);
}

}  // namespace

std::wstring widen(std::string_view utf8) {
  // The platform call treats a length of 0 as an error, so empty text never reaches it.
  if (utf8.empty()) return {};
  const int length = checkedLength(utf8.size());
  // With no buffer the call only measures. Given an explicit length it counts no terminator: the
  // two bytes of "é" need 1 unit.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), needed);
  return out;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = checkedLength(wide.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data(), needed, nullptr, nullptr);
  return out;
}

BSTR allocBstr(std::string_view utf8) {
  const std::wstring wide = widen(utf8);
  // The explicit length keeps embedded null characters.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string narrowBstr(BSTR text) {
  // By convention a null BSTR means empty text.
  if (text == nullptr) return {};
  return narrow(std::wstring_view(text, SysStringLen(text)));
}

}  // namespace kestrance::automation::windows
