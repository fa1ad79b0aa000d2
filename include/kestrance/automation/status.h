// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "kestrance/automation/errors.h"

namespace kestrance::automation {

// What a boundary method returns: 0 for success, 0x800A0000 | error number for a failure.
using Status = std::uint32_t;
inline constexpr Status kSuccess = 0;
inline constexpr Status kFailureBase = 0x800A0000u;

constexpr Status statusOf(std::int32_t errorNumber) noexcept {
  return kFailureBase | (static_cast<std::uint32_t>(errorNumber) & 0xFFFFu);
}
constexpr Status statusOf(ErrorNumber errorNumber) noexcept {
  return statusOf(static_cast<std::int32_t>(errorNumber));
}

// The error that the latest boundary call on this thread ended with, as a host reads it after a
// failure status; each thread has its own record.
// Success clears it to number 0 and an empty description.
struct ErrorInfo {
  std::int32_t number = 0;
  std::string description;
};
const ErrorInfo& lastError() noexcept;
void clearLastError() noexcept;
void setLastError(std::int32_t number, std::string description);

// The status of the exception in flight, recorded as the last error. Called only from inside a
// catch handler: it rethrows the exception to sort it. Errors that are not runtime errors (out of
// memory, a library's own exception) are mapped to the runtime's numbers.
Status failWithCurrentException() noexcept;
// Success: clears the last error.
Status succeed() noexcept;

// Runs one boundary method: any error it raises ends it and becomes its status; nothing is rolled
// back, and nothing escapes. The body is called in place, so a boundary costs no allocation and no
// indirect call.
template <std::invocable Body>
Status atBoundary(Body&& body) noexcept {
  try {
    std::invoke(std::forward<Body>(body));
  } catch (...) {
    return failWithCurrentException();
  }
  return succeed();
}

}  // namespace kestrance::automation
