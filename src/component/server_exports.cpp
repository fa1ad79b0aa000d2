// SPDX-License-Identifier: MIT
// The four entry points of the in-process server, with C linkage, as every server exports them.
#include <optional>
#include <string>
#include <vector>

#include "component/game_play_object.h"
#include "kestrance/automation/registry.h"
#include "kestrance/automation/server.h"
#include "kestrance/component/identity.h"

namespace {

using namespace kestrance;
using automation::HResult;

// Connects the component to COM: it hands out the class factory, tells the host whether the
// library may be unloaded, and writes or removes the registration entries. Registering and
// unregistering both build their record with registration(), so they name the same class,
// interfaces and type library.
std::string libraryVersion() {
  return std::to_string(identity::kLibraryMajorVersion) + "." +
         std::to_string(identity::kLibraryMinorVersion);
}

struct Registration {
  automation::ServerClass cls;
  std::vector<automation::ServerInterface> interfaces;
  automation::ServerTypeLibrary typeLibrary;
};

Registration registration() {
  // A function address inside this module identifies the server's own library, whichever program
  // has loaded it.
  const auto library = automation::libraryContaining(reinterpret_cast<const void*>(&registration));
  const std::string version = libraryVersion();
  Registration r;
  r.cls = {identity::kClassId, std::string(identity::kProgId), std::string(identity::kClassName),
           library, "Apartment"};
  // The older interface identifier of the registration record stands for the same interface.
  for (const auto& iid : {identity::kInterfaceId, identity::kInterfaceAliasId}) {
    r.interfaces.push_back(
        {iid, std::string(identity::kInterfaceName), identity::kLibraryId, version});
  }
  r.typeLibrary = {identity::kLibraryId, version, std::string(identity::kLibraryName),
                   identity::kLibraryLocale, library};
  return r;
}

}  // namespace

extern "C" {

HResult DllGetClassObject(const automation::Guid* classId, const automation::Guid* interfaceId,
                          void** factory) {
  // All three pointers are tested before *factory is cleared; from there on, a refusal leaves the
  // caller with null instead of a stale pointer.
  if (factory == nullptr || classId == nullptr || interfaceId == nullptr)
    return automation::kPointer;
  *factory = nullptr;
  if (*classId != identity::kClassId) return automation::kClassNotAvailable;
  // IUnknown is accepted too, because IClassFactory derives from it and the same pointer serves
  // both.
  if (*interfaceId != automation::kIidClassFactory && *interfaceId != automation::kIidUnknown) {
    return automation::kNoInterface;
  }
  *factory = &component::gamePlayFactory();
  return automation::kOk;
}

HResult DllCanUnloadNow() {
  // The "not yet" answer is a COM success code as well, so a host has to compare the result with
  // kOk instead of testing for failure.
  return component::serverCounter().canUnload() ? automation::kOk : automation::kFalseResult;
}

HResult DllRegisterServer() {
  return automation::selfRegistration("DllRegisterServer", [] {
    const auto r = registration();
    automation::registerServerClass(r.cls, r.interfaces, r.typeLibrary);
  });
}

HResult DllUnregisterServer() {
  return automation::selfRegistration("DllUnregisterServer", [] {
    const auto r = registration();
    automation::unregisterServerClass(r.cls, r.interfaces, r.typeLibrary);
  });
}

}  // extern "C"
