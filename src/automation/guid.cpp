// SPDX-License-Identifier: MIT
#include "kestrance/automation/guid.h"

#include <cstdio>

namespace kestrance::automation {

namespace {

// Converts GUIDs between their braced 38-character text and the struct's fields. Parsing checks
// length and punctuation first, then reads each run of hex digits at its fixed place, so the
// helpers index the text without checking bounds themselves. Hex digits of either case are read
// but upper case is written, so a parsed text may come back with other letters.
int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Reads `digits` hex digits at `text[at]`; false when any of them is not a hex digit.
template <class T>
bool readHex(std::string_view text, std::size_t at, std::size_t digits, T& out) noexcept {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int d = hexDigit(text[at + i]);
    if (d < 0) {
      return false;
    }
    // The text "1F" gives 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint64_t>(d);
  }
  out = static_cast<T>(value);
  return true;
}

}  // namespace

std::optional<Guid> Guid::parse(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  constexpr std::size_t kLength = 38;
  if (text.size() != kLength || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  Guid g;
  bool ok = readHex(text, 1, 8, g.data1) && readHex(text, 10, 4, g.data2) &&
            readHex(text, 15, 4, g.data3) && readHex(text, 20, 2, g.data4[0]) &&
            readHex(text, 22, 2, g.data4[1]);
  for (std::size_t i = 0; ok && i < 6; ++i) {
    // The last i, 5, reads characters 35 and 36 into data4[7], just before the closing brace at
    // 37.
    ok = readHex(text, 25 + 2 * i, 2, g.data4[2 + i]);
  }
  if (!ok) {
    return std::nullopt;
  }
  return g;
}

std::string Guid::toString() const {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(data1), static_cast<unsigned>(data2),
                static_cast<unsigned>(data3), data4[0], data4[1], data4[2], data4[3], data4[4],
                data4[5], data4[6], data4[7]);
  return text;
}

}  // namespace kestrance::automation
