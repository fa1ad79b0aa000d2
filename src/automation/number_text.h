// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace kestrance::automation::detail {

// Reads a whole decimal number as std::from_chars does: no leading space, no plus sign, no hex.
// Returns std::errc{} with the value, invalid_argument when the text is no number or has more,
// result_out_of_range when it is too large for a double.
std::errc parseDecimal(std::string_view digits, double& result);

// The shortest text that reads back as the same value, as std::to_chars writes it.
std::string shortestText(float number);
std::string shortestText(double number);

}  // namespace kestrance::automation::detail
