// SPDX-License-Identifier: MIT
#include "server/game_play_com.h"

#include <windows.h>

#include <new>

#include "automation/windows/com_errors.h"
#include "kestrance/automation/status.h"
#include "kestrance/component/identity.h"
#include "server/com_guid.h"
#include "server/server_module.h"
#include "server/typed_arguments.h"

namespace kestrance::windows {

namespace {

// Implements the COM object behind _GamePlay: create builds it around shared type information, and
// the game methods forward to game_ and turn its status into an HRESULT through finish. Late-bound
// calls enter at Invoke, have their arguments converted by TypedArguments, and are then sent by
// the type information to the same vtable methods that early-bound clients call directly. An
// object holds one reference to the type information and is counted in serverCounter from
// constructor to destructor, so the DLL's unload check sees it.
constexpr GUID kInterfaceId = comGuid(identity::kInterfaceId);
constexpr GUID kInterfaceAliasId = comGuid(identity::kInterfaceAliasId);
constexpr wchar_t kErrorSource[] = L"Kestrance.GamePlay";

// The type information of _GamePlay, loaded from the DLL's own type library by the first object
// and kept for the life of the process. Objects of two apartments may race to load it; the one
// that comes second drops its copy.
HRESULT gamePlayTypeInfo(ITypeInfo** out) noexcept {
  static ITypeInfo* kept = nullptr;
  // Exchanging null for null changes nothing; the call serves as an atomic read of the pointer.
  ITypeInfo* type = static_cast<ITypeInfo*>(InterlockedCompareExchangePointer(
      reinterpret_cast<void* volatile*>(&kept), nullptr, nullptr));
  if (type == nullptr) {
    ITypeLib* library = nullptr;
    HRESULT result = loadServerTypeLibrary(&library);
    if (FAILED(result)) return result;
    ITypeInfo* loaded = nullptr;
    result = library->GetTypeInfoOfGuid(kInterfaceId, &loaded);
    library->Release();
    if (FAILED(result)) return result;
    // The exchange returns the previous value: null means that this copy was stored, anything else
    // is the copy that was there first.
    type = static_cast<ITypeInfo*>(InterlockedCompareExchangePointer(
        reinterpret_cast<void* volatile*>(&kept), loaded, nullptr));
    if (type == nullptr) {
      type = loaded;
    } else {
      loaded->Release();
    }
  }
  // The reference from loading stays with kept, so the caller gets one of its own and can release
  // it without ending the shared one.
  type->AddRef();
  *out = type;
  return S_OK;
}

// The HRESULT of a method's status; a failure leaves its description for GetErrorInfo.
HRESULT finish(automation::Status status) noexcept {
  if (status == automation::kSuccess) {
    // Clears the thread's older error information, so that a description left by an earlier
    // failure is not taken for this call's.
    SetErrorInfo(0, nullptr);
    return S_OK;
  }
  automation::windows::postErrorInfo(automation::lastError().description, kErrorSource,
                                     kInterfaceId);
  // The status number is itself the HRESULT, so it reaches the client unchanged.
  return static_cast<HRESULT>(status);
}

}  // namespace

// Takes over the caller's reference to type without an AddRef of its own; the destructor releases
// it.
GamePlayCom::GamePlayCom(ITypeInfo* type) noexcept : type_(type) {
  serverCounter().objectCreated();
}

GamePlayCom::~GamePlayCom() {
  type_->Release();
  serverCounter().objectDestroyed();
}

HRESULT GamePlayCom::create(REFIID iid, void** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  ITypeInfo* type = nullptr;
  if (const HRESULT loaded = gamePlayTypeInfo(&type); FAILED(loaded)) return loaded;
  auto* object = new (std::nothrow) GamePlayCom(type);
  if (object == nullptr) {
    // No object exists to take over the reference, so it is given back here.
    type->Release();
    return E_OUTOFMEMORY;
  }
  // The object starts with one reference. On success the count goes 1, 2, 1 and the caller holds
  // the remaining one; for an unsupported iid it goes 1, 0 and Release deletes the object, with
  // *out left null.
  const HRESULT result = object->QueryInterface(iid, out);
  object->Release();
  return result;
}

HRESULT GamePlayCom::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  // IUnknown is answered with the same base pointer each time, as COM's identity rule requires.
  // The alias identifier gets the same vtable as the current one, while ISupportErrorInfo is a
  // separate base and needs its own cast.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      IsEqualIID(iid, kInterfaceId) || IsEqualIID(iid, kInterfaceAliasId)) {
    *out = static_cast<_GamePlay*>(this);
  } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
    *out = static_cast<ISupportErrorInfo*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG GamePlayCom::AddRef() { return ++references_; }

ULONG GamePlayCom::Release() {
  // The count is kept in a local because the object may no longer exist when the value is
  // returned.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT GamePlayCom::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT GamePlayCom::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  // GetTypeInfoCount reports one type information, so 0 is the one valid index.
  if (index != 0) return DISP_E_BADINDEX;
  type_->AddRef();
  *info = type_;
  return S_OK;
}

HRESULT GamePlayCom::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return type_->GetIDsOfNames(names, count, ids);
}

HRESULT GamePlayCom::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
  if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  // Stands for a call without arguments when params is null, since prepare takes a reference.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (params == nullptr) params = &none;
  TypedArguments typed;
  if (const HRESULT prepared = typed.prepare(*type_, id, *params, badArgument); FAILED(prepared)) {
    return prepared;
  }
  // The type information calls through the vtable, so it must be given the _GamePlay pointer. When
  // the game method fails, it returns DISP_E_EXCEPTION and fills exception from the error
  // information that finish posted.
  const HRESULT outcome = type_->Invoke(static_cast<_GamePlay*>(this), id, flags, typed.params(),
                                        result, exception, badArgument);
  // Runs whatever the outcome, so that a change the method made before failing still reaches the
  // caller's variables.
  typed.copyBack();
  return outcome;
}

HRESULT GamePlayCom::mnuDeal_Click(LONG hdc) { return finish(game_.mnuDeal_Click(hdc)); }

HRESULT GamePlayCom::Shuffle(SHORT nDeckSize) { return finish(game_.Shuffle(nDeckSize)); }

HRESULT GamePlayCom::InitializeGame() { return finish(game_.InitializeGame()); }

HRESULT GamePlayCom::Form_MouseDown(LONG hdc, SHORT* Button, SHORT* Shift, float* X, float* Y) {
  // The pointers are dereferenced on the way to the game, so null is refused first. This return
  // bypasses finish and leaves the thread's error information as it was.
  if (Button == nullptr || Shift == nullptr || X == nullptr || Y == nullptr) return E_POINTER;
  return finish(game_.Form_MouseDown(hdc, *Button, *Shift, *X, *Y));
}

HRESULT GamePlayCom::Form_MouseUp(LONG hdc, SHORT* Button, SHORT* Shift, float* X, float* Y) {
  if (Button == nullptr || Shift == nullptr || X == nullptr || Y == nullptr) return E_POINTER;
  return finish(game_.Form_MouseUp(hdc, *Button, *Shift, *X, *Y));
}

HRESULT GamePlayCom::Form_MouseMove(LONG hdc, SHORT* Button, SHORT* Shift, float* X, float* Y) {
  if (Button == nullptr || Shift == nullptr || X == nullptr || Y == nullptr) return E_POINTER;
  return finish(game_.Form_MouseMove(hdc, *Button, *Shift, *X, *Y));
}

HRESULT GamePlayCom::Form_DblClick(LONG hdc) { return finish(game_.Form_DblClick(hdc)); }

HRESULT GamePlayCom::mnuInstructions_Click(LONG hdc) {
  return finish(game_.mnuInstructions_Click(hdc));
}

HRESULT GamePlayCom::mnuSettings_Click(LONG hdc) { return finish(game_.mnuSettings_Click(hdc)); }

HRESULT GamePlayCom::InterfaceSupportsErrorInfo(REFIID iid) {
  // Says yes to both identifiers of the interface whose methods report through finish, which tells
  // a client that GetErrorInfo is worth reading after a failure.
  return IsEqualIID(iid, kInterfaceId) || IsEqualIID(iid, kInterfaceAliasId) ? S_OK : S_FALSE;
}

}  // namespace kestrance::windows
