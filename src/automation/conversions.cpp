// SPDX-License-Identifier: MIT
#include "kestrance/automation/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "kestrance/automation/errors.h"
#include "kestrance/automation/object.h"
#include "number_text.h"

namespace kestrance::automation {

namespace {

constexpr std::string_view kWhitespace = " \t\r\n\v\f";

// The result is a view into the caller's characters, not a copy, so it is good only while they
// live. Text of nothing but whitespace gives an empty view.
std::string_view trimmed(std::string_view text) noexcept {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

// A string is a number when the whole of it, spaces aside, parses as one; "True" and "False" are
// the booleans' own spellings.
double parseNumber(std::string_view text) {
  const std::string_view t = trimmed(text);
  // True reads as -1 here just as a Boolean value does in numberOf, so text and value convert
  // alike, in any letter case.
  if (equalsIgnoringCase(t, "True")) {
    return -1.0;
  }
  if (equalsIgnoringCase(t, "False")) {
    return 0.0;
  }
  std::string_view digits = t;
  // from_chars takes a minus sign but not a plus; a number has one sign at most.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // With the plus gone, "+5" goes on as "5", while "+-5" has to be refused here, because the
    // parser would take the remaining "-5" as a number.
    if (!digits.empty() && digits.front() == '-') {
      raise(ErrorNumber::TypeMismatch);
    }
  }
  // An empty string, one of spaces alone and a lone "+" all end here as a type mismatch, unlike an
  // Empty value, which numberOf turns into 0.
  if (digits.empty()) {
    raise(ErrorNumber::TypeMismatch);
  }
  double result = 0.0;
  const std::errc error = detail::parseDecimal(digits, result);
  if (error == std::errc::invalid_argument) {
    raise(ErrorNumber::TypeMismatch);
  }
  if (error == std::errc::result_out_of_range) {
    raise(ErrorNumber::Overflow);
  }
  // from_chars reads "inf" and "nan", which the runtime does not take for numbers.
  if (!std::isfinite(result)) {
    raise(ErrorNumber::TypeMismatch);
  }
  return result;
}

// Every numeric kind as a double, which holds each of them exactly. A reference is followed in
// place: conversions run on every late-bound call, so they copy no value.
double numberOf(const Value& v) {
  // The kind picks which alternative is read, and the pointers from get_if are not tested, so
  // kind() and the storage must agree. The Ref kinds take a second dereference to reach the
  // variable they point at.
  const auto& s = v.storage();
  switch (v.kind()) {
    case ValueKind::Empty:
      return 0.0;
    case ValueKind::Int16:
      return *std::get_if<std::int16_t>(&s);
    case ValueKind::Int32:
      return *std::get_if<std::int32_t>(&s);
    case ValueKind::Single:
      return *std::get_if<float>(&s);
    case ValueKind::Double:
      return *std::get_if<double>(&s);
    case ValueKind::Boolean:
      return std::get_if<Value::Boolean>(&s)->value ? -1.0 : 0.0;
    case ValueKind::String:
      return parseNumber(*std::get_if<std::string>(&s));
    case ValueKind::Int16Ref:
      return **std::get_if<std::int16_t*>(&s);
    case ValueKind::Int32Ref:
      return **std::get_if<std::int32_t*>(&s);
    case ValueKind::SingleRef:
      return **std::get_if<float*>(&s);
    // Objects and array references have no numeric reading and end up here.
    default:
      raise(ErrorNumber::TypeMismatch);
  }
}

// The value itself when v holds, or refers to, exactly the kind T; nothing otherwise.
template <class T>
const T* exactly(const Value& v) noexcept {
  // The pointer leads into v itself or to the variable it refers to, so it must not outlive
  // either.
  if (const auto* value = std::get_if<T>(&v.storage())) return value;
  if (const auto* ref = std::get_if<T*>(&v.storage())) return *ref;
  return nullptr;
}

// Half to even, spelled out rather than left to the floating-point environment's rounding mode.
double roundHalfToEven(double v) noexcept {
  // Because floor goes down for negatives too, the fraction is never negative and one set of tests
  // serves both signs. A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has
  // floor -3, which is odd, so it gives -2.
  const double below = std::floor(v);
  const double fraction = v - below;
  if (fraction < 0.5) {
    return below;
  }
  if (fraction > 0.5) {
    return below + 1.0;
  }
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <class Int>
Int roundToInteger(double v) {
  // NaN must be stopped before the range test: it compares false with both limits, would pass, and
  // the cast of it is undefined.
  if (!std::isfinite(v)) {
    raise(ErrorNumber::Overflow);
  }
  const double rounded = roundHalfToEven(v);
  // The limits apply to the rounded number. For 16 bits, 32767.4 becomes 32767 and fits, 32767.5
  // becomes 32768 and overflows, and -32768.5 becomes -32768 and fits. Both limits must be exact
  // as doubles, which holds for 16 and 32 bits but not for the 64-bit maximum.
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
    raise(ErrorNumber::Overflow);
  }
  return static_cast<Int>(rounded);
}

template <class Int>
Int checked(std::int64_t v) {
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
    raise(ErrorNumber::Overflow);
  }
  return static_cast<Int>(v);
}

template <class Int>
std::string formatted(Int number) {
  // The longest 32-bit number, -2147483648, takes 11 characters, so the result's error code is not
  // looked at; a wider Int would need a larger buffer. to_chars writes no terminator, hence the
  // end pointer.
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}
std::string formatted(float number) { return detail::shortestText(number); }
std::string formatted(double number) { return detail::shortestText(number); }

}  // namespace

std::int16_t roundToInt16(double v) { return roundToInteger<std::int16_t>(v); }

namespace detail {

std::int16_t convertToInt16(const Value& v) { return roundToInt16(numberOf(v)); }

std::int32_t convertToInt32(const Value& v) { return roundToInteger<std::int32_t>(numberOf(v)); }

double convertToDouble(const Value& v) { return numberOf(v); }

}  // namespace detail

float toSingle(const Value& v) {
  // A Single is returned as it stands, with no trip through double.
  if (const auto* same = exactly<float>(v)) return *same;
  const double number = numberOf(v);
  // Finite numbers beyond a float's range raise Overflow before the cast, while infinities and NaN
  // pass through as they are.
  if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
    raise(ErrorNumber::Overflow);
  }
  return static_cast<float>(number);
}

// Any nonzero number is true, even 0.25, which rounding to an integer first would lose; NaN is
// false. Text goes through parseNumber, so "0" and "False" are false and "abc" raises a type
// mismatch.
bool toBool(const Value& v) {
  const double number = numberOf(v);
  return number != 0.0 && !std::isnan(number);
}

std::int16_t toFlag(const Value& v) { return asFlag(toBool(v)); }

std::string toString(const Value& v) {
  // References are resolved first, so the cases below need only the plain kinds.
  const Value d = v.dereferenced();
  switch (d.kind()) {
    case ValueKind::Empty:
      return {};
    case ValueKind::Int16:
      return formatted(std::get<std::int16_t>(d.storage()));
    case ValueKind::Int32:
      return formatted(std::get<std::int32_t>(d.storage()));
    case ValueKind::Single:
      return formatted(std::get<float>(d.storage()));
    case ValueKind::Double:
      return formatted(std::get<double>(d.storage()));
    case ValueKind::Boolean:
      return std::get<Value::Boolean>(d.storage()).value ? "True" : "False";
    case ValueKind::String:
      return std::get<std::string>(d.storage());
    default:
      raise(ErrorNumber::TypeMismatch);
  }
}

ObjectRef toObject(const Value& v) {
  if (v.kind() != ValueKind::Object) {
    raise(ErrorNumber::TypeMismatch);
  }
  ObjectRef object = std::get<ObjectRef>(v.storage());
  // A value of the right kind that holds no object gets its own error, distinct from a value that
  // is no object at all.
  if (!object) {
    raise(ErrorNumber::ObjectNotSet);
  }
  return object;
}

// The caller gets the referenced array itself, so writes through the result change it, and it must
// outlive that use.
Int16Array& toInt16Array(const Value& v) {
  if (v.kind() != ValueKind::Int16ArrayRef) {
    raise(ErrorNumber::TypeMismatch);
  }
  return *std::get<Int16Array*>(v.storage());
}

std::int16_t add16(std::int32_t a, std::int32_t b) {
  // The sum is formed in 64 bits, where two 32-bit operands cannot wrap, and then narrowed: 32767
  // + 1 gives 32768 and raises Overflow.
  return checked<std::int16_t>(static_cast<std::int64_t>(a) + b);
}
std::int16_t sub16(std::int32_t a, std::int32_t b) {
  return checked<std::int16_t>(static_cast<std::int64_t>(a) - b);
}
std::int16_t mul16(std::int32_t a, std::int32_t b) {
  return checked<std::int16_t>(static_cast<std::int64_t>(a) * b);
}

// The kind of the value decides the kind of the sum. An Int16 is not widened when it overflows but
// raises an error, and True plus 1 is the Int16 0. The sum is a new value, so a variable that v
// refers to keeps its own.
Value addOffset(const Value& v, std::int16_t offset) {
  const Value d = v.dereferenced();
  switch (d.kind()) {
    case ValueKind::Int16:
      return Value(add16(std::get<std::int16_t>(d.storage()), offset));
    case ValueKind::Empty:
    case ValueKind::Boolean:
      // The runtime adds these as 16-bit integers.
      return Value(add16(toInt16(d), offset));
    case ValueKind::Int32:
      return Value(checked<std::int32_t>(
          static_cast<std::int64_t>(std::get<std::int32_t>(d.storage())) + offset));
    case ValueKind::Single:
      return Value(std::get<float>(d.storage()) + static_cast<float>(offset));
    case ValueKind::Double:
    case ValueKind::String:
      // Text is added as a number, not joined: "5" with offset 2 gives the Double 7.
      return Value(toDouble(d) + offset);
    default:
      raise(ErrorNumber::TypeMismatch);
  }
}

}  // namespace kestrance::automation
