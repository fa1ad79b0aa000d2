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
// factory. Anything that fails raises 429 "ActiveX component can't create object".
ObjectRef createObject(std::string_view progId);

}  // namespace kestrance::automation
