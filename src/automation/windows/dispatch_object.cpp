// SPDX-License-Identifier: MIT
#include "automation/windows/dispatch_object.h"

#include <windows.h>

#include <string>

#include "automation/windows/com_errors.h"
#include "automation/windows/variant_values.h"
#include "automation/windows/wide_text.h"
#include "kestrance/automation/errors.h"

namespace kestrance::automation::windows {

DispatchObject::DispatchObject(IDispatch* dispatch) noexcept : dispatch_(dispatch) {
  dispatch_->AddRef();
}

DispatchObject::~DispatchObject() { dispatch_->Release(); }

DispId DispatchObject::idOfName(std::string_view name) const {
  std::wstring wide = widen(name);
  // GetIDsOfNames takes a pointer to writable text, hence the local copy.
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) raiseFailure(result, nullptr);
  return id;
}

Value DispatchObject::invoke(DispId id, std::span<Value> args) {
  CallArguments call(args);
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO exception{};
  UINT badArgument = 0;
  // A call whose result the caller may use, as the runtime makes a late-bound call.
  const HRESULT outcome =
      dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                        &call.params(), &result, &exception, &badArgument);
  // Comes before the outcome is tested, so that what the method wrote before failing still reaches
  // the caller's variables.
  call.copyBack();
  if (FAILED(outcome)) {
    VariantClear(&result);
    raiseFailure(outcome, &exception);
  }
  // takeValue also clears the variant.
  return takeValue(result);
}

}  // namespace kestrance::automation::windows
