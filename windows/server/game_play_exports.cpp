// SPDX-License-Identifier: MIT
// The four entry points of Kestrance.dll, as every in-process server exports them.
#include <olectl.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "kestrance/component/identity.h"
#include "kestrance/platform/host_services.h"
#include "platform/windows/windows_host_services.h"
#include "server/class_factory.h"
#include "server/class_registration.h"
#include "server/com_guid.h"
#include "server/game_play_com.h"
#include "server/server_module.h"

namespace {

using namespace kestrance;
using windows::comGuid;

constexpr GUID kClassId = comGuid(identity::kClassId);
constexpr GUID kLibraryId = comGuid(identity::kLibraryId);
constexpr GUID kInterfaceAliasId = comGuid(identity::kInterfaceAliasId);
// The standard marshaler of automation interfaces, for the interface that the type library does
// not describe.
constexpr GUID kAutomationMarshaler = {
    0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

std::wstring libraryVersion() {
  return std::to_wstring(identity::kLibraryMajorVersion) + L"." +
         std::to_wstring(identity::kLibraryMinorVersion);
}

// The registry spells a type library's version in hexadecimal (23.1 is "17.1"), as
// RegisterTypeLib writes it for the interface that the library describes.
std::wstring registryTypeLibraryVersion() {
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"%x.%x", static_cast<unsigned>(identity::kLibraryMajorVersion),
                static_cast<unsigned>(identity::kLibraryMinorVersion));
  return text;
}

windows::ClassRegistration gamePlayClass() {
  return {kClassId,    wide(identity::kProgId), wide(identity::kClassName), L"Apartment",
          &kLibraryId, libraryVersion()};
}

// The game reaches the platform (screen, clock, pointer, message box) through the Windows
// services from the first object on.
HRESULT createGamePlay(REFIID iid, void** out) noexcept {
  static const bool installed = [] {
    try {
      platform::installHostServices(std::make_shared<platform::windows::WindowsHostServices>());
      return true;
    } catch (...) {
      return false;
    }
  }();
  if (!installed) return E_OUTOFMEMORY;
  return windows::GamePlayCom::create(iid, out);
}

windows::ClassFactory& gamePlayFactory() noexcept {
  static windows::ClassFactory factory(&createGamePlay);
  return factory;
}

windows::RegistrationStep registerAliasInterface() {
  const std::wstring key = L"Interface\\" + windows::guidText(kInterfaceAliasId);
  const std::wstring marshaler = windows::guidText(kAutomationMarshaler);
  windows::RegistrationStep result;
  const auto set = [&result](const std::wstring& at, const wchar_t* name,
                             const std::wstring& value) {
    if (!result.failed()) result = windows::setClassesValue(at, name, value);
  };
  set(key, nullptr, wide(identity::kInterfaceName));
  set(key + L"\\ProxyStubClsid", nullptr, marshaler);
  set(key + L"\\ProxyStubClsid32", nullptr, marshaler);
  set(key + L"\\TypeLib", nullptr, windows::guidText(kLibraryId));
  set(key + L"\\TypeLib", L"Version", registryTypeLibraryVersion());
  return result;
}

// Where the DLL of the other bitness is still registered (64-bit Windows), only this one's
// platform key goes: the library's other keys, and the interface keys that registration writes
// into both registry views, are the other one's as well.
windows::RegistrationStep unregisterTypeLibrary(const TLIBATTR& attributes,
                                                const std::wstring& path) {
  if (!windows::registeredInOtherView(kClassId)) {
    const HRESULT result =
        UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                          attributes.lcid, attributes.syskind);
    if (SUCCEEDED(result)) return {};
    return {result, L"cannot unregister the type library of " + path};
  }
  wchar_t version[32] = {};
  std::swprintf(version, 32, L"\\%x.%x\\%lx\\", static_cast<unsigned>(attributes.wMajorVerNum),
                static_cast<unsigned>(attributes.wMinorVerNum),
                static_cast<unsigned long>(attributes.lcid));
  const wchar_t* platform = attributes.syskind == SYS_WIN64 ? L"win64" : L"win32";
  return windows::removeClassesTree(L"TypeLib\\" + windows::guidText(attributes.guid) + version +
                                    platform);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    windows::setServerModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, LPVOID* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(classId, kClassId)) return CLASS_E_CLASSNOTAVAILABLE;
  return gamePlayFactory().QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() { return windows::serverCounter().canUnload() ? S_OK : S_FALSE; }

// The type library registers itself and the interface it describes; the class, its programmatic
// identifier and the older interface identifier are written here. A failure leaves its reason in
// the error information.
STDAPI DllRegisterServer() {
  const wchar_t* const entry = L"DllRegisterServer";
  try {
    const std::wstring path = windows::serverPath().wstring();
    ITypeLib* library = nullptr;
    const HRESULT loaded = windows::loadServerTypeLibrary(&library);
    if (FAILED(loaded)) {
      return windows::reportRegistrationFailure(
          SELFREG_E_TYPELIB, entry, {loaded, L"cannot load the type library of " + path});
    }
    const HRESULT typeLibraryRegistered =
        RegisterTypeLib(library, const_cast<LPOLESTR>(path.c_str()), nullptr);
    library->Release();
    if (FAILED(typeLibraryRegistered)) {
      return windows::reportRegistrationFailure(
          SELFREG_E_TYPELIB, entry,
          {typeLibraryRegistered, L"cannot register the type library of " + path});
    }
    windows::RegistrationStep step = windows::registerClass(gamePlayClass(), path);
    if (!step.failed()) step = registerAliasInterface();
    if (step.failed()) return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry, step);
    return S_OK;
  } catch (...) {
    return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry,
                                              {E_OUTOFMEMORY, L"cannot register"});
  }
}

// Goes on past a failure, so that as much as can go does; the last failure is the one reported,
// as its code always was.
STDAPI DllUnregisterServer() {
  const wchar_t* const entry = L"DllUnregisterServer";
  try {
    HRESULT result = S_OK;
    windows::RegistrationStep failure;
    const auto note = [&](HRESULT code, windows::RegistrationStep step) {
      if (step.failed()) {
        result = code;
        failure = std::move(step);
      }
    };
    ITypeLib* library = nullptr;
    if (SUCCEEDED(windows::loadServerTypeLibrary(&library))) {
      TLIBATTR* attributes = nullptr;
      if (SUCCEEDED(library->GetLibAttr(&attributes))) {
        // A type library that is not registered is already gone.
        BSTR registeredPath = nullptr;
        if (SUCCEEDED(QueryPathOfRegTypeLib(attributes->guid, attributes->wMajorVerNum,
                                            attributes->wMinorVerNum, attributes->lcid,
                                            &registeredPath))) {
          SysFreeString(registeredPath);
          note(SELFREG_E_TYPELIB,
               unregisterTypeLibrary(*attributes, windows::serverPath().wstring()));
        }
        library->ReleaseTLibAttr(attributes);
      }
      library->Release();
    }
    note(SELFREG_E_CLASS, windows::unregisterClass(gamePlayClass()));
    note(SELFREG_E_CLASS,
         windows::removeClassesTree(L"Interface\\" + windows::guidText(kInterfaceAliasId)));
    if (failure.failed()) return windows::reportRegistrationFailure(result, entry, failure);
    return S_OK;
  } catch (...) {
    return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry,
                                              {E_OUTOFMEMORY, L"cannot unregister"});
  }
}

}  // extern "C"
