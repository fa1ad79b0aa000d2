// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "kestrance/automation/guid.h"

namespace kestrance::windows {

// The platform's GUID of one of our identifiers; the identity header stays the one place where
// the component's identifiers are written in C++.
constexpr GUID comGuid(const automation::Guid& id) noexcept {
  return GUID{id.data1,
              id.data2,
              id.data3,
              {id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5],
               id.data4[6], id.data4[7]}};
}

}  // namespace kestrance::windows
