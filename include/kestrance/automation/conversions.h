// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "kestrance/automation/value.h"

namespace kestrance::automation {

// Conversions as the automation runtime does them. Each follows a reference first. A number out
// of the target's range raises 6 "Overflow"; a value that is not a number (an object, an array,
// a string that does not parse) raises 13 "Type mismatch". Empty converts to 0.

namespace detail {
// The conversions of every other kind, out of line.
std::int16_t convertToInt16(const Value& v);
std::int32_t convertToInt32(const Value& v);
double convertToDouble(const Value& v);
}  // namespace detail

// Rounds half to even, as the runtime's 16-bit conversion does: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
// A value of the target's own kind, or a reference to one, is read in place: every late-bound
// call converts several.
inline std::int16_t toInt16(const Value& v) {
  if (const auto* same = std::get_if<std::int16_t>(&v.storage())) return *same;
  if (const auto* ref = std::get_if<std::int16_t*>(&v.storage())) return **ref;
  return detail::convertToInt16(v);
}
inline std::int32_t toInt32(const Value& v) {
  if (const auto* same = std::get_if<std::int32_t>(&v.storage())) return *same;
  if (const auto* ref = std::get_if<std::int32_t*>(&v.storage())) return **ref;
  return detail::convertToInt32(v);
}
float toSingle(const Value& v);
inline double toDouble(const Value& v) {
  if (const auto* ref = std::get_if<float*>(&v.storage())) return **ref;
  if (const auto* same = std::get_if<float>(&v.storage())) return *same;
  return detail::convertToDouble(v);
}
// Booleans are -1 and 0 as numbers; any non-zero number is true.
bool toBool(const Value& v);
// The 16-bit form of a boolean: -1 for true, 0 for false.
std::int16_t toFlag(const Value& v);
std::string toString(const Value& v);
// The object a value holds; raises 91 when it holds an empty reference, 13 when no object.
ObjectRef toObject(const Value& v);
// The array an array reference names; raises 13 for anything else.
Int16Array& toInt16Array(const Value& v);

// 16-bit conversion of a double: rounds half to even, raises 6 outside -32768..32767.
std::int16_t roundToInt16(double v);

// 16-bit integer arithmetic as the runtime does it: a result out of range raises 6.
std::int16_t add16(std::int32_t a, std::int32_t b);
std::int16_t sub16(std::int32_t a, std::int32_t b);
std::int16_t mul16(std::int32_t a, std::int32_t b);

// Adds a 16-bit offset to a number returned by a call, keeping the number's own kind where it
// can hold the sum (a 16-bit sum that overflows raises 6, as in the runtime).
Value addOffset(const Value& v, std::int16_t offset);

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;
constexpr std::int16_t asFlag(bool b) noexcept { return b ? kTrue : kFalse; }

}  // namespace kestrance::automation
