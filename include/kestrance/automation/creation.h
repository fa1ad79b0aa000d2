// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kestrance/automation/object.h"

namespace kestrance::automation {

using ObjectFactory = std::function<ObjectRef()>;

// Registers a class of this process under a programmatic identifier (compared case-insensitively),
// replacing any earlier registration of that identifier. Classes registered in the process are
// found before the registry of in-process servers.
void registerClass(std::string progId, ObjectFactory factory);
void unregisterClass(std::string_view progId);

// Creates an object by programmatic identifier: first the classes registered in the process, then
// the registry of in-process servers (registry.h), whose library is loaded and asked for its class
// factory. Anything that fails raises 429 "ActiveX component can't create object", with the
// runtime's text whatever the cause; set KESTRANCE_TRACE_CREATION to any non-empty value to have
// the cause written to standard error. Only a server library registered by its absolute path is
// loaded; it then stays loaded for the life of the process.
ObjectRef createObject(std::string_view progId);

}  // namespace kestrance::automation
