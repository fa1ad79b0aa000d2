// SPDX-License-Identifier: MIT
#include "tests/support/dispatch_call.h"

#include <algorithm>

namespace kestrance::windows::testing {

DISPID idOfName(IDispatch& object, const wchar_t* name) {
  std::wstring copy(name);
  LPOLESTR names[] = {copy.data()};
  DISPID id = DISPID_UNKNOWN;
  // The HRESULT is dropped: a name the object does not know shows up as DISPID_UNKNOWN.
  object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

DispatchOutcome invoke(IDispatch& object, DISPID id, std::vector<VARIANTARG> args) {
  // DISPPARAMS wants the last argument first: (a, b, c) is sent as c, b, a, so a badArgument of 0
  // means c.
  std::reverse(args.begin(), args.end());
  DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()),
                    0};
  DispatchOutcome outcome;
  VariantInit(&outcome.value);
  EXCEPINFO exception{};
  outcome.result =
      object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                    &params, &outcome.value, &exception, &outcome.badArgument);
  if (outcome.result == DISP_E_EXCEPTION) {
    // A server may put off filling the strings until asked, so this must run before they are read.
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    outcome.scode = exception.scode;
    if (exception.bstrDescription != nullptr) outcome.description = exception.bstrDescription;
    if (exception.bstrSource != nullptr) outcome.source = exception.bstrSource;
  }
  // The caller of Invoke owns these strings; SysFreeString accepts null.
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
  return outcome;
}

DispatchOutcome invoke(IDispatch& object, const wchar_t* name, std::vector<VARIANTARG> args) {
  return invoke(object, idOfName(object, name), std::move(args));
}

VARIANT shortValue(SHORT v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_I2;
  V_I2(&out) = v;
  return out;
}

VARIANT longValue(LONG v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_I4;
  V_I4(&out) = v;
  return out;
}

VARIANT floatValue(float v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_R4;
  V_R4(&out) = v;
  return out;
}

VARIANT doubleValue(double v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_R8;
  V_R8(&out) = v;
  return out;
}

VARIANT boolValue(bool v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_BOOL;
  V_BOOL(&out) = v ? VARIANT_TRUE : VARIANT_FALSE;
  return out;
}

VARIANT stringValue(const wchar_t* v) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_BSTR;
  V_BSTR(&out) = SysAllocString(v);
  return out;
}

VARIANT byReference(VARIANT& variable) {
  VARIANT out;
  VariantInit(&out);
  V_VT(&out) = VT_BYREF | VT_VARIANT;
  // Only the address is stored, so variable must outlive the call, and what the callee writes
  // lands in it.
  V_VARIANTREF(&out) = &variable;
  return out;
}

}  // namespace kestrance::windows::testing
