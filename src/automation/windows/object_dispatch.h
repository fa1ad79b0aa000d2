// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

#include "kestrance/automation/object.h"
#include "kestrance/automation/server.h"

namespace kestrance::automation::windows {

// One of our late-bound objects served to automation clients of the platform through IDispatch.
// A RuntimeError the object raises reaches the client as DISP_E_EXCEPTION with the error's number
// (0x800A0000 | number) and description, the source being the class's programmatic identifier.
//
// Returns the interface with one reference that the caller owns. The counter, when given, counts
// the object as live until its last reference goes.
IDispatch* dispatchOf(ObjectRef object, std::wstring source, ServerCounter* counter = nullptr);

// An object called through the IDispatch (a DispatchObject); an empty reference for nullptr.
ObjectRef objectOf(IDispatch* dispatch);

}  // namespace kestrance::automation::windows
