// SPDX-License-Identifier: MIT
#include "kestrance/automation/errors.h"

#include <utility>

namespace kestrance::automation {

std::string_view standardDescription(std::int32_t number) noexcept {
  switch (static_cast<ErrorNumber>(number)) {
    case ErrorNumber::InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case ErrorNumber::Overflow:
      return "Overflow";
    case ErrorNumber::OutOfMemory:
      return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange:
      return "Subscript out of range";
    case ErrorNumber::TypeMismatch:
      return "Type mismatch";
    case ErrorNumber::InternalError:
      return "Internal error";
    case ErrorNumber::ObjectNotSet:
      return "Object variable or With block variable not set";
    case ErrorNumber::CannotCreateObject:
      return "ActiveX component can't create object";
    case ErrorNumber::NotSupported:
      return "Object doesn't support this property or method";
    case ErrorNumber::WrongArgumentCount:
      return "Wrong number of arguments or invalid property assignment";
  }
  return "Application-defined or object-defined error";
}

namespace {

// An error raised without a text of its own carries the runtime's standard one.
std::string describe(std::int32_t number, std::string description) {
  if (description.empty()) {
    return std::string(standardDescription(number));
  }
  return description;
}

}  // namespace

RuntimeError::RuntimeError(ErrorNumber number)
    : RuntimeError(static_cast<std::int32_t>(number), std::string()) {}

RuntimeError::RuntimeError(std::int32_t number, std::string description)
    : std::runtime_error(describe(number, description)),
      number_(number),
      description_(describe(number, std::move(description))) {}

// Defined here, not inline, so that the class's type information lives in this library only and
// a catch in any other library of the process matches it.
RuntimeError::~RuntimeError() = default;

void raise(ErrorNumber number) { throw RuntimeError(number); }

void raise(std::int32_t number, std::string description) {
  throw RuntimeError(number, std::move(description));
}

}  // namespace kestrance::automation
