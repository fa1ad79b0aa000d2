// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <utility>

namespace kestrance::windows::testing {

// Owns one reference on a COM interface.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  Interface* operator->() const noexcept { return p_; }
  [[nodiscard]] Interface* get() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  // For an out parameter; drops what it held.
  Interface** put() noexcept {
    reset();
    return &p_;
  }
  void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }
  void reset() noexcept {
    // p_ is null before Release runs, so code that Release triggers cannot release the same
    // reference through this object again.
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }

 private:
  Interface* p_ = nullptr;
};

// The error information that the latest failed call left on this thread.
struct LeftError {
  bool present = false;
  std::wstring description;
  std::wstring source;
};
inline LeftError takeErrorInfo() {
  LeftError left;
  IErrorInfo* info = nullptr;
  // GetErrorInfo also clears the thread's error object, so a second call in a row reports present
  // as false.
  if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
    left.present = true;
    BSTR text = nullptr;
    if (SUCCEEDED(info->GetDescription(&text)) && text != nullptr) left.description = text;
    SysFreeString(text);
    text = nullptr;
    if (SUCCEEDED(info->GetSource(&text)) && text != nullptr) left.source = text;
    SysFreeString(text);
    info->Release();
  }
  return left;
}

}  // namespace kestrance::windows::testing
