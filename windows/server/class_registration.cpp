// SPDX-License-Identifier: MIT
#include "server/class_registration.h"

namespace kestrance::windows {

// Writes and removes a COM class's keys under HKEY_CLASSES_ROOT. registerClass() sends every value
// through setClassesValue(), while unregisterClass() deletes whole trees and consults
// registeredInOtherView() before touching the shared programmatic identifier. Registry failures
// come back as a RegistrationStep with an HRESULT and the key's name. guidText() yields the braced
// form of 38 characters, which fits the buffer of 40 with its terminator.
std::wstring guidText(const GUID& id) {
  wchar_t text[40] = {};
  StringFromGUID2(id, text, 40);
  return text;
}

namespace {

RegistrationStep keyFailure(const wchar_t* doing, const std::wstring& key, LSTATUS status) {
  return {HRESULT_FROM_WIN32(status), std::wstring(doing) + L" HKEY_CLASSES_ROOT\\" + key};
}

}  // namespace

RegistrationStep setClassesValue(const std::wstring& key, const wchar_t* name,
                                 const std::wstring& value) {
  HKEY handle = nullptr;
  // Opens the key if it exists and otherwise creates it along with missing parents, so registering
  // again overwrites the old values.
  LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                   nullptr, &handle, nullptr);
  if (status != ERROR_SUCCESS) return keyFailure(L"cannot create", key, status);
  // The size is in bytes and includes the terminating null: a value of 3 characters takes (3 + 1)
  // * 2 = 8.
  status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return keyFailure(L"cannot write", key, status);
  return {};
}

RegistrationStep removeClassesTree(const std::wstring& key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  // A missing key counts as removed, so unregistering twice succeeds.
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return {};
  return keyFailure(L"cannot remove", key, status);
}

RegistrationStep registerClass(const ClassRegistration& cls, const std::wstring& serverPath) {
  const std::wstring id = guidText(cls.classId);
  const std::wstring classKey = L"CLSID\\" + id;
  RegistrationStep result;
  const auto set = [&result](const std::wstring& key, const wchar_t* name,
                             const std::wstring& value) {
    // After the first failure the remaining writes are skipped and that failure is kept as the
    // result. Keys written before it stay in place.
    if (!result.failed()) result = setClassesValue(key, name, value);
  };
  set(classKey, nullptr, cls.description);
  set(classKey + L"\\InprocServer32", nullptr, serverPath);
  set(classKey + L"\\InprocServer32", L"ThreadingModel", cls.threadingModel);
  set(classKey + L"\\ProgID", nullptr, cls.progId);
  if (cls.typeLibraryId != nullptr) {
    set(classKey + L"\\TypeLib", nullptr, guidText(*cls.typeLibraryId));
    set(classKey + L"\\VERSION", nullptr, cls.typeLibraryVersion);
  }
  set(cls.progId, nullptr, cls.description);
  set(cls.progId + L"\\CLSID", nullptr, id);
  return result;
}

bool registeredInOtherView(const GUID& classId) {
  // A 64-bit process always has the 32-bit view beside its own; a 32-bit one has the 64-bit view
  // only on 64-bit Windows, and elsewhere the flag would open its own view.
  if constexpr (sizeof(void*) == 4) {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return false;
  }
  constexpr REGSAM otherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  const std::wstring key = L"CLSID\\" + guidText(classId) + L"\\InprocServer32";
  HKEY handle = nullptr;
  // Failure to open the key for any reason, not just its absence, counts as not registered.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ | otherView, &handle) !=
      ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

RegistrationStep unregisterClass(const ClassRegistration& cls) {
  RegistrationStep classRemoved = removeClassesTree(L"CLSID\\" + guidText(cls.classId));
  // The programmatic identifier's key is one for both views; the server of the other bitness
  // still needs it while its class is registered.
  RegistrationStep progIdRemoved =
      registeredInOtherView(cls.classId) ? RegistrationStep{} : removeClassesTree(cls.progId);
  // The second removal does not depend on the first one's success; if both fail, the class key's
  // failure is the one reported.
  return classRemoved.failed() ? classRemoved : progIdRemoved;
}

}  // namespace kestrance::windows
