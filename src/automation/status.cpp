// SPDX-License-Identifier: MIT
#include "kestrance/automation/status.h"

#include <exception>
#include <new>
#include <utility>

namespace kestrance::automation {

namespace {

// One record for each thread, as the runtime keeps it: a failure on one thread never shows as, or
// overwrites, another thread's last error.
ErrorInfo& record() noexcept {
  thread_local ErrorInfo info;
  return info;
}

// Records an error without letting a failing allocation of its text escape the boundary.
Status fail(std::int32_t number, std::string_view description) noexcept {
  try {
    setLastError(number, std::string(description));
  } catch (...) {
    record().number = number;
    record().description.clear();
  }
  return statusOf(number);
}

}  // namespace

const ErrorInfo& lastError() noexcept { return record(); }

void clearLastError() noexcept {
  record().number = 0;
  record().description.clear();
}

void setLastError(std::int32_t number, std::string description) {
  record().number = number;
  record().description = std::move(description);
}

Status failWithCurrentException() noexcept {
  // Outside a handler there is nothing to rethrow; that is a fault of the caller, not a crash.
  if (!std::current_exception()) {
    return fail(static_cast<std::int32_t>(ErrorNumber::InternalError),
                standardDescription(static_cast<std::int32_t>(ErrorNumber::InternalError)));
  }
  try {
    throw;
  } catch (const RuntimeError& error) {
    return fail(error.number(), error.description());
  } catch (const std::bad_alloc&) {
    return fail(static_cast<std::int32_t>(ErrorNumber::OutOfMemory),
                standardDescription(static_cast<std::int32_t>(ErrorNumber::OutOfMemory)));
  } catch (const std::exception& error) {
    const std::string_view text = error.what();
    return fail(static_cast<std::int32_t>(ErrorNumber::InternalError),
                text.empty()
                    ? standardDescription(static_cast<std::int32_t>(ErrorNumber::InternalError))
                    : text);
  } catch (...) {
    return fail(static_cast<std::int32_t>(ErrorNumber::InternalError),
                standardDescription(static_cast<std::int32_t>(ErrorNumber::InternalError)));
  }
}

Status succeed() noexcept {
  clearLastError();
  return kSuccess;
}

}  // namespace kestrance::automation
