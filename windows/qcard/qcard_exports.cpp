// SPDX-License-Identifier: MIT
// The four entry points of QCard.dll, the card engine's in-process server.
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <string>

#include "automation/windows/object_dispatch.h"
#include "kestrance/cards/identity.h"
#include "qcard/windows_card_engine.h"
#include "server/class_factory.h"
#include "server/class_registration.h"
#include "server/com_guid.h"
#include "server/server_module.h"

namespace {

using namespace kestrance;

// Lets COM create the card engine from this DLL and lets the DLL register itself.
// DllGetClassObject() answers for kClassId with one static factory, which calls createCardEngine()
// to wrap a new engine in an IDispatch. That wrapper is given the same server counter that
// DllCanUnloadNow() consults. Registration and removal both start from cardEngineClass(), so they
// agree on the class and its identifiers.
constexpr GUID kClassId = windows::comGuid(cards::kClassId);

// Widens one char at a time, which is right for ASCII text only.
std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

// The null type library makes registerClass() skip the TypeLib and VERSION keys.
windows::ClassRegistration cardEngineClass() {
  return {kClassId,
          wide(cards::kProgId),
          wide(cards::kClassDescription),
          wide(cards::kThreadingModel),
          nullptr,
          L""};
}

HRESULT createCardEngine(REFIID iid, void** out) noexcept {
  try {
    IDispatch* dispatch =
        automation::windows::dispatchOf(std::make_shared<windows::WindowsCardEngine>(),
                                        wide(cards::kProgId), &windows::serverCounter());
    // On success the caller gets a reference of its own, so the one held here is released either
    // way.
    const HRESULT result = dispatch->QueryInterface(iid, out);
    dispatch->Release();
    return result;
  } catch (...) {
    // No exception may cross into COM, so anything thrown while building the engine becomes this
    // code.
    return E_OUTOFMEMORY;
  }
}

windows::ClassFactory& cardEngineFactory() noexcept {
  static windows::ClassFactory factory(&createCardEngine);
  return factory;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    windows::setServerModule(instance);
    // DllMain acts on process attach alone, so the notices for each thread's start and end are
    // switched off.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, LPVOID* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(classId, kClassId)) return CLASS_E_CLASSNOTAVAILABLE;
  return cardEngineFactory().QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() { return windows::serverCounter().canUnload() ? S_OK : S_FALSE; }

// A failure leaves its reason in the error information.
STDAPI DllRegisterServer() {
  const wchar_t* const entry = L"DllRegisterServer";
  try {
    const windows::RegistrationStep step =
        windows::registerClass(cardEngineClass(), windows::serverPath().wstring());
    if (step.failed()) return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry, step);
    return S_OK;
  } catch (...) {
    // Building the strings or the path can throw; that is reported like a failed step, since the
    // caller expects an HRESULT.
    return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry,
                                              {E_OUTOFMEMORY, L"cannot register"});
  }
}

STDAPI DllUnregisterServer() {
  const wchar_t* const entry = L"DllUnregisterServer";
  try {
    const windows::RegistrationStep step = windows::unregisterClass(cardEngineClass());
    if (step.failed()) return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry, step);
    return S_OK;
  } catch (...) {
    return windows::reportRegistrationFailure(SELFREG_E_CLASS, entry,
                                              {E_OUTOFMEMORY, L"cannot unregister"});
  }
}

}  // extern "C"
