// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kestrance/automation/guid.h"
#include "kestrance/automation/object.h"

namespace kestrance::identity {

using automation::Guid;

inline constexpr std::string_view kLibraryName = "Kestrance";
// Clients built against a COM library find it, its interface and its class by these identifiers,
// so changing a value cuts existing clients off.
inline constexpr Guid kLibraryId{
    0x315ACFBD, 0x7A46, 0x11D2, {0xAA, 0x54, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// Numbered apart from the file version below: the library is 23.1 while its file is 1.0.0.0.
inline constexpr std::uint16_t kLibraryMajorVersion = 23;
inline constexpr std::uint16_t kLibraryMinorVersion = 1;
inline constexpr std::uint32_t kLibraryLocale = 0x0409;

inline constexpr std::string_view kInterfaceName = "_GamePlay";
inline constexpr Guid kInterfaceId{
    0xF187CE06, 0x8DE2, 0x11D2, {0xAA, 0x54, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// The registration record's second, older interface identifier, registered as an alias.
inline constexpr Guid kInterfaceAliasId{
    0x63C3A79D, 0x82F9, 0x11D2, {0xAA, 0x54, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

inline constexpr std::string_view kClassName = "GamePlay";
// Differs from kInterfaceAliasId only in its first field, which ends in E instead of D, so the two
// are easily confused.
inline constexpr Guid kClassId{
    0x63C3A79E, 0x82F9, 0x11D2, {0xAA, 0x54, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// A literal of its own, so a change to kLibraryName or kClassName does not reach it.
inline constexpr std::string_view kProgId = "Kestrance.GamePlay";
inline constexpr std::string_view kLibraryFile = "Kestrance.dll";

// The nine methods in interface order, with their dispatch ids and argument counts.
struct MethodIdentity {
  std::string_view name;
  automation::DispId dispId;
  // Counts hdc but not the returned Status: Form_MouseDown has 5, for hdc, Button, Shift, X and Y.
  std::size_t arity;
};
// Ids rise by one from 0x60030000, so the entry at index 3 has 0x60030003. A tenth entry would not
// compile, but a dropped one would leave a nameless entry at the end.
inline constexpr std::array<MethodIdentity, 9> kMethods{{
    {"mnuDeal_Click", 0x60030000, 1},
    {"Shuffle", 0x60030001, 1},
    {"InitializeGame", 0x60030002, 0},
    {"Form_MouseDown", 0x60030003, 5},
    {"Form_MouseUp", 0x60030004, 5},
    {"Form_MouseMove", 0x60030005, 5},
    {"Form_DblClick", 0x60030006, 1},
    {"mnuInstructions_Click", 0x60030007, 1},
    {"mnuSettings_Click", 0x60030008, 1},
}};

// The version resource of the library file.
struct VersionField {
  std::string_view name;
  std::string_view value;
};
inline constexpr std::array<std::uint16_t, 4> kFileVersion{1, 0, 0, 0};
inline constexpr std::array<std::uint16_t, 4> kProductVersion{1, 0, 0, 0};
inline constexpr std::uint16_t kVersionLanguage = 0x0409;
inline constexpr std::uint16_t kVersionCodePage = 1200;
// The version texts are not derived from kFileVersion and kProductVersion, so both forms must be
// changed together.
inline constexpr std::array<VersionField, 7> kVersionStrings{{
    {"CompanyName", "Kestrance"},
    {"ProductName", "KestranceDll"},
    {"FileVersion", "1.00"},
    {"ProductVersion", "1.00"},
    {"InternalName", "Kestrance"},
    {"OriginalFilename", "Kestrance.dll"},
    {"OLESelfRegister", ""},
}};

}  // namespace kestrance::identity
