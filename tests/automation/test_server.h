// SPDX-License-Identifier: MIT
#pragma once

// Identity of the in-process server that the end-to-end tests build, load and register.
#include "kestrance/automation/guid.h"

namespace kestrance::automation::testing {

inline constexpr const char* kCounterProgId = "KestranceTest.Counter";
inline constexpr Guid kCounterClassId{
    0x5EC0A7E1, 0x3B0D, 0x4F6A, {0x9C, 0x41, 0x12, 0x7E, 0x88, 0x0B, 0xD3, 0x01}};
inline constexpr Guid kCounterInterfaceId{
    0x5EC0A7E2, 0x3B0D, 0x4F6A, {0x9C, 0x41, 0x12, 0x7E, 0x88, 0x0B, 0xD3, 0x01}};
inline constexpr Guid kCounterLibraryId{
    0x5EC0A7E3, 0x3B0D, 0x4F6A, {0x9C, 0x41, 0x12, 0x7E, 0x88, 0x0B, 0xD3, 0x01}};
// A class the server serves only with a factory that throws; DllRegisterServer does not register
// it, a test does.
inline constexpr Guid kFaultyClassId{
    0x5EC0A7E4, 0x3B0D, 0x4F6A, {0x9C, 0x41, 0x12, 0x7E, 0x88, 0x0B, 0xD3, 0x01}};
// A class whose DllGetClassObject reports success and hands out no factory.
inline constexpr Guid kEmptyHandedClassId{
    0x5EC0A7E5, 0x3B0D, 0x4F6A, {0x9C, 0x41, 0x12, 0x7E, 0x88, 0x0B, 0xD3, 0x01}};

}  // namespace kestrance::automation::testing
