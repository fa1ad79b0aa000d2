// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrance::windows::testing {

// The outcome of one IDispatch::Invoke, with the exception information it filled.
struct DispatchOutcome {
  HRESULT result = E_FAIL;
  VARIANT value{};
  std::wstring description;
  std::wstring source;
  SCODE scode = 0;
  UINT badArgument = 0;
};

DISPID idOfName(IDispatch& object, const wchar_t* name);
// Invokes a method with the arguments in call order, as a client writes them.
DispatchOutcome invoke(IDispatch& object, DISPID id, std::vector<VARIANTARG> args);
DispatchOutcome invoke(IDispatch& object, const wchar_t* name, std::vector<VARIANTARG> args);

VARIANT shortValue(SHORT v);
VARIANT longValue(LONG v);
VARIANT floatValue(float v);
VARIANT doubleValue(double v);
VARIANT boolValue(bool v);
VARIANT stringValue(const wchar_t* v);   // the caller clears it
VARIANT byReference(VARIANT& variable);  // VT_BYREF | VT_VARIANT, as a script host passes

}  // namespace kestrance::windows::testing
