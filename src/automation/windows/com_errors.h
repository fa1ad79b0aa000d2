// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace kestrance::automation::windows {

// The runtime error number a failed HRESULT stands for, as an automation client reads it: the low
// word of an error of the runtime's own facility, the runtime's numbers for the dispatch failures
// (438 for an unknown name, 450 for a wrong argument count, ...), else the HRESULT itself.
std::int32_t errorNumberOf(HRESULT result) noexcept;

// The HRESULT that carries a runtime error to an automation client: 0x800A0000 | number for the
// runtime's own numbers, the number itself when it already is an HRESULT.
HRESULT resultOf(std::int32_t errorNumber) noexcept;

// Raises the RuntimeError that a failed IDispatch::Invoke reports: for DISP_E_EXCEPTION the
// number and description of the exception information, else those of the HRESULT.
[[noreturn]] void raiseFailure(HRESULT result, EXCEPINFO* exception);

// Fills the exception information of a failed Invoke; an allocation that fails leaves a field
// empty rather than losing the error number.
void fillException(EXCEPINFO& exception, std::int32_t errorNumber, std::string_view description,
                   std::wstring_view source) noexcept;

// Leaves the error's text where a vtable caller reads it (GetErrorInfo), for an interface that
// answers ISupportErrorInfo; the number travels as the method's HRESULT.
void postErrorInfo(std::string_view description, std::wstring_view source,
                   REFIID interfaceId) noexcept;

}  // namespace kestrance::automation::windows
