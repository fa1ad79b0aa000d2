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

HRESULT registerAliasInterface() {
  const std::wstring key = L"Interface\\" + windows::guidText(kInterfaceAliasId);
  HRESULT result = windows::setClassesValue(key, nullptr, wide(identity::kInterfaceName));
  if (SUCCEEDED(result)) {
    result = windows::setClassesValue(key + L"\\ProxyStubClsid", nullptr,
                                      windows::guidText(kAutomationMarshaler));
  }
  if (SUCCEEDED(result)) {
    result = windows::setClassesValue(key + L"\\ProxyStubClsid32", nullptr,
                                      windows::guidText(kAutomationMarshaler));
  }
  if (SUCCEEDED(result)) {
    result = windows::setClassesValue(key + L"\\TypeLib", nullptr, windows::guidText(kLibraryId));
  }
  if (SUCCEEDED(result)) {
    result = windows::setClassesValue(key + L"\\TypeLib", L"Version", registryTypeLibraryVersion());
  }
  return result;
}

// Where the DLL of the other bitness is still registered (64-bit Windows), only this one's
// platform key goes: the library's other keys, and the interface keys that registration writes
// into both registry views, are the other one's as well.
HRESULT unregisterTypeLibrary(const TLIBATTR& attributes) {
  if (!windows::registeredInOtherView(kClassId)) {
    return UnRegisterTypeLib(attributes.guid, attributes.wMajorVerNum, attributes.wMinorVerNum,
                             attributes.lcid, attributes.syskind);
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
// identifier and the older interface identifier are written here.
STDAPI DllRegisterServer() {
  try {
    const std::wstring path = windows::serverPath().wstring();
    ITypeLib* library = nullptr;
    if (FAILED(windows::loadServerTypeLibrary(&library))) return SELFREG_E_TYPELIB;
    const HRESULT typeLibraryRegistered =
        RegisterTypeLib(library, const_cast<LPOLESTR>(path.c_str()), nullptr);
    library->Release();
    if (FAILED(typeLibraryRegistered)) return SELFREG_E_TYPELIB;
    if (FAILED(windows::registerClass(gamePlayClass(), path))) return SELFREG_E_CLASS;
    if (FAILED(registerAliasInterface())) return SELFREG_E_CLASS;
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

STDAPI DllUnregisterServer() {
  try {
    HRESULT result = S_OK;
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
          if (FAILED(unregisterTypeLibrary(*attributes))) result = SELFREG_E_TYPELIB;
        }
        library->ReleaseTLibAttr(attributes);
      }
      library->Release();
    }
    if (FAILED(windows::unregisterClass(gamePlayClass()))) result = SELFREG_E_CLASS;
    if (FAILED(windows::removeClassesTree(L"Interface\\" + windows::guidText(kInterfaceAliasId)))) {
      result = SELFREG_E_CLASS;
    }
    return result;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // extern "C"
