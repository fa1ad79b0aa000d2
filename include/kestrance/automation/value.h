// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "kestrance/automation/array.h"

namespace kestrance::automation {

class Object;
using ObjectRef = std::shared_ptr<Object>;

// The kinds of value a late-bound call passes and returns.
enum class ValueKind : std::uint8_t {
  Empty,
  Int16,
  Int32,
  Single,
  Double,
  Boolean,
  String,
  Object,
  Int16Ref,       // a reference to the caller's 16-bit integer
  Int32Ref,       // a reference to the caller's 32-bit integer
  SingleRef,      // a reference to the caller's single-precision value (the host's X, Y)
  Int16ArrayRef,  // a reference to the caller's whole 16-bit array (the drag block)
};

// A value of a late-bound call. Numbers, booleans and references are held inline, so building
// the arguments of a call allocates nothing; a reference lives only as long as the call.
class Value {
 public:
  Value() = default;
  Value(std::int16_t v) : storage_(v) {}
  Value(std::int32_t v) : storage_(v) {}
  Value(float v) : storage_(v) {}
  Value(double v) : storage_(v) {}
  Value(bool v) : storage_(Boolean{v}) {}
  Value(std::string v) : storage_(std::move(v)) {}
  Value(const char* v) : storage_(std::string(v)) {}
  Value(ObjectRef v) : storage_(std::move(v)) {}

  static Value ref(std::int16_t& v) { return Value(Storage(&v)); }
  static Value ref(std::int32_t& v) { return Value(Storage(&v)); }
  static Value ref(float& v) { return Value(Storage(&v)); }
  static Value ref(Int16Array& v) { return Value(Storage(&v)); }

  [[nodiscard]] ValueKind kind() const noexcept { return static_cast<ValueKind>(storage_.index()); }
  [[nodiscard]] bool isEmpty() const noexcept { return kind() == ValueKind::Empty; }
  [[nodiscard]] bool isReference() const noexcept { return kind() >= ValueKind::Int16Ref; }

  // The value itself, a reference followed to what it names (an array reference stays as it is).
  [[nodiscard]] Value dereferenced() const;

  // Raw access for converters and tests; prefer the conversions in conversions.h.
  struct Boolean {
    bool value;
    friend bool operator==(Boolean, Boolean) = default;
  };
  using Storage =
      std::variant<std::monostate, std::int16_t, std::int32_t, float, double, Boolean, std::string,
                   ObjectRef, std::int16_t*, std::int32_t*, float*, Int16Array*>;
  [[nodiscard]] const Storage& storage() const noexcept { return storage_; }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  explicit Value(Storage s) : storage_(std::move(s)) {}
  Storage storage_;
};

}  // namespace kestrance::automation
