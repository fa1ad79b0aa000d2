#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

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

// The error that the latest boundary call ended with, as a host reads it after a failure status.
// Success clears it to number 0 and an empty description.
struct ErrorInfo {
  std::int32_t number = 0;
  std::string description;
};
const ErrorInfo& lastError() noexcept;
void clearLastError() noexcept;
void setLastError(std::int32_t number, std::string description);

// Runs one boundary method: any error it raises ends it and becomes its status; nothing is rolled
// back. Errors that are not runtime errors (out of memory, a library's own exception) are mapped
// to the runtime's numbers so that nothing escapes a boundary.
Status runAtBoundary(void (*body)(void*), void* context) noexcept;

template <class Body>
Status atBoundary(Body&& body) noexcept {
  // Body is a reference type when an lvalue is passed; the callable itself may be const.
  using Callable = std::remove_reference_t<Body>;
  return runAtBoundary([](void* context) { (*static_cast<Callable*>(context))(); },
                       const_cast<void*>(static_cast<const void*>(std::addressof(body))));
}

}  // namespace kestrance::automation
