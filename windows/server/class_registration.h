// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

#include "server/registration_failure.h"

namespace kestrance::windows {

// What an in-process server writes under HKEY_CLASSES_ROOT for its class.
struct ClassRegistration {
  GUID classId;
  std::wstring progId;       // e.g. Kestrance.GamePlay
  std::wstring description;  // the class's display name
  std::wstring threadingModel;
  const GUID* typeLibraryId = nullptr;  // with its version, when the class has a type library
  std::wstring typeLibraryVersion;
};

std::wstring guidText(const GUID& id);

// Writes CLSID\{id} (description, InprocServer32 with the DLL's path and threading model, ProgID,
// TypeLib, VERSION) and the programmatic identifier's key with its CLSID.
RegistrationStep registerClass(const ClassRegistration& cls, const std::wstring& serverPath);
// Removes both trees; keys that are already gone are no failure. On 64-bit Windows, where the
// 32-bit and 64-bit servers of a class are registered side by side (each in its own view of
// CLSID, the programmatic identifier shared), the identifier stays while the other one is there.
RegistrationStep unregisterClass(const ClassRegistration& cls);
// Whether the class has a server registered in the registry view of the other bitness (only on
// 64-bit Windows: a 64-bit server asks about the 32-bit view, a 32-bit one about the 64-bit view).
bool registeredInOtherView(const GUID& classId);

// Sets a string value of a key under HKEY_CLASSES_ROOT, creating the key; an empty name is the
// key's default value. A failure names the key.
RegistrationStep setClassesValue(const std::wstring& key, const wchar_t* name,
                                 const std::wstring& value);
RegistrationStep removeClassesTree(const std::wstring& key);

}  // namespace kestrance::windows
