// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrance::automation {

// Error numbers of the automation runtime that this system raises.
enum class ErrorNumber : std::int32_t {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  InternalError = 51,
  ObjectNotSet = 91,
  CannotCreateObject = 429,
  NotSupported = 438,
  WrongArgumentCount = 450,
};

// The runtime's own text for an error number, e.g. "Overflow" for 6; "Application-defined or
// object-defined error" for a number it does not know.
std::string_view standardDescription(std::int32_t number) noexcept;

// A runtime error: ends the method that raised it and reaches the host as that method's status.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(ErrorNumber number);
  RuntimeError(std::int32_t number, std::string description);
  ~RuntimeError() override;

  [[nodiscard]] std::int32_t number() const noexcept { return number_; }
  [[nodiscard]] const std::string& description() const noexcept { return description_; }

 private:
  std::int32_t number_;
  std::string description_;
};

[[noreturn]] void raise(ErrorNumber number);
[[noreturn]] void raise(std::int32_t number, std::string description);

}  // namespace kestrance::automation
