// SPDX-License-Identifier: MIT
#include "automation/windows/com_errors.h"

#include <windows.h>

#include <string>

#include "automation/windows/wide_text.h"
#include "kestrance/automation/errors.h"
#include "kestrance/automation/status.h"

namespace kestrance::automation::windows {

namespace {

constexpr std::uint32_t kRuntimeFacility = 0x0A;  // FACILITY_CONTROL

std::int32_t number(ErrorNumber n) { return static_cast<std::int32_t>(n); }

std::string describe(std::int32_t errorNumber, BSTR description) {
  std::string text = narrowBstr(description);
  if (text.empty()) text = std::string(standardDescription(errorNumber));
  return text;
}

}  // namespace

std::int32_t errorNumberOf(HRESULT result) noexcept {
  const auto code = static_cast<std::uint32_t>(result);
  // Needs the failure bit as well as the facility: 0x800A01B6 passes both tests, and its low word
  // 0x01B6 is 438.
  if (HRESULT_FACILITY(result) == kRuntimeFacility && (code & 0x80000000U) != 0) {
    return static_cast<std::int32_t>(code & 0xFFFFU);
  }
  switch (code) {
    case static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME):
    case static_cast<std::uint32_t>(DISP_E_MEMBERNOTFOUND):
      return number(ErrorNumber::NotSupported);
    case static_cast<std::uint32_t>(DISP_E_BADPARAMCOUNT):
      return number(ErrorNumber::WrongArgumentCount);
    case static_cast<std::uint32_t>(DISP_E_TYPEMISMATCH):
      return number(ErrorNumber::TypeMismatch);
    case static_cast<std::uint32_t>(DISP_E_OVERFLOW):
      return number(ErrorNumber::Overflow);
    case static_cast<std::uint32_t>(DISP_E_BADINDEX):
      return number(ErrorNumber::SubscriptOutOfRange);
    case static_cast<std::uint32_t>(E_OUTOFMEMORY):
      return number(ErrorNumber::OutOfMemory);
    case static_cast<std::uint32_t>(E_INVALIDARG):
      return number(ErrorNumber::InvalidProcedureCall);
    default:
      // A failure code is negative as a signed number, which is how resultOf tells it from a
      // runtime number and hands it back unchanged.
      return static_cast<std::int32_t>(result);
  }
}

HRESULT resultOf(std::int32_t errorNumber) noexcept {
  if (errorNumber < 0) return static_cast<HRESULT>(errorNumber);
  return static_cast<HRESULT>(statusOf(errorNumber));
}

void raiseFailure(HRESULT result, EXCEPINFO* exception) {
  if (result == DISP_E_EXCEPTION && exception != nullptr) {
    // A server may put off filling the record, so its callback has to run before any field is
    // read.
    if (exception->pfnDeferredFillIn != nullptr) exception->pfnDeferredFillIn(exception);
    const std::int32_t errorNumber =
        exception->wCode != 0 ? exception->wCode : errorNumberOf(exception->scode);
    // The text is copied before its BSTR is freed, and the strings are freed before raise, which
    // does not return.
    std::string description = describe(errorNumber, exception->bstrDescription);
    SysFreeString(exception->bstrSource);
    SysFreeString(exception->bstrDescription);
    SysFreeString(exception->bstrHelpFile);
    *exception = EXCEPINFO{};
    raise(errorNumber, std::move(description));
  }
  const std::int32_t errorNumber = errorNumberOf(result);
  raise(errorNumber, std::string(standardDescription(errorNumber)));
}

void fillException(EXCEPINFO& exception, std::int32_t errorNumber, std::string_view description,
                   std::wstring_view source) noexcept {
  // Overwrites the record without freeing anything, so it must not own strings on entry.
  exception = EXCEPINFO{};
  // wCode stays 0, which sends the reader to scode.
  exception.scode = resultOf(errorNumber);
  exception.bstrSource = SysAllocStringLen(source.data(), static_cast<UINT>(source.size()));
  try {
    exception.bstrDescription = allocBstr(description);
  } catch (...) {
    exception.bstrDescription = nullptr;
  }
}

void postErrorInfo(std::string_view description, std::wstring_view source,
                   REFIID interfaceId) noexcept {
  ICreateErrorInfo* create = nullptr;
  if (FAILED(CreateErrorInfo(&create))) return;
  try {
    const std::wstring text = widen(description);
    const std::wstring from(source);
    create->SetGUID(interfaceId);
    create->SetSource(const_cast<LPOLESTR>(from.c_str()));
    create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
  } catch (...) {
    // Without the text the caller still has the HRESULT.
  }
  IErrorInfo* info = nullptr;
  if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
    // SetErrorInfo takes a reference of its own, so both of ours are released here.
    SetErrorInfo(0, info);
    info->Release();
  }
  create->Release();
}

}  // namespace kestrance::automation::windows
