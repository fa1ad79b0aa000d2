// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "kestrance/automation/object.h"

namespace kestrance::automation::windows {

// An automation object of the platform, called late through its IDispatch: names are looked up
// with GetIDsOfNames, calls go through Invoke, and a failure raises the RuntimeError that the
// object reported (its exception's number and description).
class DispatchObject final : public Object {
 public:
  // Keeps a reference of its own on the interface.
  explicit DispatchObject(IDispatch* dispatch) noexcept;
  ~DispatchObject() override;
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  [[nodiscard]] DispId idOfName(std::string_view name) const override;
  Value invoke(DispId id, std::span<Value> args) override;

  [[nodiscard]] IDispatch* dispatch() const noexcept { return dispatch_; }

 private:
  IDispatch* dispatch_;
};

}  // namespace kestrance::automation::windows
