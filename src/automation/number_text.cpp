// SPDX-License-Identifier: MIT
#include "number_text.h"

#include <charconv>
#include <version>

// The standard library of the WebAssembly toolchain (libc++ 14) has no floating-point
// from_chars and to_chars; there the C library's conversions stand in, in the "C" locale that a
// WebAssembly module always runs in.
#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace kestrance::automation::detail {

#if defined(__cpp_lib_to_chars)

std::errc parseDecimal(std::string_view digits, double& result) {
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  if (error == std::errc{} && end != digits.data() + digits.size()) {
    return std::errc::invalid_argument;
  }
  return error;
}

namespace {
template <class Number>
std::string shortest(Number number) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}
}  // namespace

#else

std::errc parseDecimal(std::string_view digits, double& result) {
  // strtod also takes leading space, a plus sign and hexadecimal, which from_chars refuses.
  const std::string text(digits);
  if (text.empty() || text.find_first_of(" \t\r\n\v\f+xXpP") != std::string::npos) {
    return std::errc::invalid_argument;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
  if (errno == ERANGE && std::isinf(value)) return std::errc::result_out_of_range;
  result = value;
  return {};
}

namespace {
template <class Number>
std::string shortest(Number number) {
  // Whole numbers print without an exponent, as to_chars prints them when that is shorter.
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(number));
    return text;
  }
  char text[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(number));
    if (static_cast<Number>(std::strtod(text, nullptr)) == number) break;
  }
  return text;
}
}  // namespace

#endif

std::string shortestText(float number) { return shortest(number); }
std::string shortestText(double number) { return shortest(number); }

}  // namespace kestrance::automation::detail
