// SPDX-License-Identifier: MIT
#include "cli/value_text.h"

#include <array>
#include <charconv>
#include <type_traits>
#include <variant>

namespace kestrance::cli {

namespace {

// to_chars ignores the locale, and for a floating-point number writes the fewest digits that read
// back as the same value: 0.5 is "0.5".
template <class Number>
std::string numberText(Number n) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

std::string arrayText(const automation::Int16Array& array) {
  std::string text = "{";
  for (const std::int16_t entry : array.entries()) {
    // A text longer than its opening brace already holds an entry, so the comma goes only between
    // entries: "{3, 5}", or "{}" for none.
    if (text.size() > 1) text += ", ";
    text += numberText(entry);
  }
  return text + "}";
}

}  // namespace

std::string valueText(const automation::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "Empty";
        } else if constexpr (std::is_same_v<T, automation::Value::Boolean>) {
          return v.value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return '"' + v + '"';
        } else if constexpr (std::is_same_v<T, automation::ObjectRef>) {
          return v ? "<object>" : "Nothing";
        } else if constexpr (std::is_same_v<T, automation::Int16Array*>) {
          // This case must stay ahead of the general pointer case, which would match the array too
          // and hand it to to_chars.
          return arrayText(*v);
        } else if constexpr (std::is_pointer_v<T>) {
          return numberText(*v);
        } else {
          // What is left must be a number: a new alternative in the variant that to_chars cannot
          // write stops the build here until it has its own branch.
          return numberText(v);
        }
      },
      value.storage());
}

}  // namespace kestrance::cli
