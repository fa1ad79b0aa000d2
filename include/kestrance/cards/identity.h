// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kestrance/automation/guid.h"

namespace kestrance::cards {

// Who the card engine is to the automation runtime: the identifiers the game creates it by and
// that its in-process server library registers.
inline constexpr std::string_view kProgId = "QCard.Class1";
inline constexpr automation::Guid kClassId{
    0x492FA9D4, 0x779B, 0x4386, {0x99, 0x41, 0xD5, 0xAD, 0xBE, 0xDD, 0xAB, 0xC1}};
inline constexpr std::string_view kClassDescription = "QCard card engine";
inline constexpr std::string_view kThreadingModel = "Apartment";

}  // namespace kestrance::cards
