// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <vector>

namespace kestrance::windows {

// A script host passes its variables as variants by reference, whatever number each holds, and
// its constants by value; the type library's Invoke would refuse them for a `short*` or a
// `float*` parameter. This brings each argument to the exact type of its parameter: a by-value
// one is converted, a by-reference one points at a converted temporary. After the call, a
// temporary that the method changed goes back to the caller's variable in the variable's own type;
// a variable that the method did not change is left exactly as it was.
class TypedArguments {
 public:
  TypedArguments() = default;
  ~TypedArguments();
  TypedArguments(const TypedArguments&) = delete;
  TypedArguments& operator=(const TypedArguments&) = delete;

  // S_OK, or the conversion's failure (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW) with the index of
  // the argument in *badArgument. Arguments of a method it does not find, or given in a number
  // or a way it does not expect, are left as they are for Invoke to judge.
  HRESULT prepare(ITypeInfo& type, DISPID id, const DISPPARAMS& params, UINT* badArgument);

  [[nodiscard]] DISPPARAMS* params() noexcept { return &params_; }
  void copyBack() noexcept;

 private:
  struct Slot {
    VARIANT value{};    // the converted value, or the temporary a reference points at
    VARIANT initial{};  // the temporary as it was before the call
    VARIANTARG* original = nullptr;
    bool owned = false;        // value holds a converted by-value argument
    bool byReference = false;  // the argument points at value
  };

  DISPPARAMS params_{};
  std::vector<VARIANTARG> args_;
  std::vector<Slot> slots_;
};

}  // namespace kestrance::windows
