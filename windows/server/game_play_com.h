// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <atomic>

#include "kestrance/component/game_play.h"
#include "kestrance_typelib.h"

namespace kestrance::windows {

// The GamePlay class as the platform's automation clients see it: the dual interface _GamePlay of
// the type library. The vtable methods are the game's own; IDispatch goes through the type
// library, after bringing a script host's arguments to the parameters' types. A failed method
// returns its status as the HRESULT and leaves its description in the error information.
class GamePlayCom final : public _GamePlay, public ISupportErrorInfo {
 public:
  // Returns the object with one reference that the caller owns.
  static HRESULT create(REFIID iid, void** out) noexcept;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override;

  HRESULT STDMETHODCALLTYPE mnuDeal_Click(LONG hdc) override;
  HRESULT STDMETHODCALLTYPE Shuffle(SHORT nDeckSize) override;
  HRESULT STDMETHODCALLTYPE InitializeGame() override;
  HRESULT STDMETHODCALLTYPE Form_MouseDown(LONG hdc, SHORT* Button, SHORT* Shift, float* X,
                                           float* Y) override;
  HRESULT STDMETHODCALLTYPE Form_MouseUp(LONG hdc, SHORT* Button, SHORT* Shift, float* X,
                                         float* Y) override;
  HRESULT STDMETHODCALLTYPE Form_MouseMove(LONG hdc, SHORT* Button, SHORT* Shift, float* X,
                                           float* Y) override;
  HRESULT STDMETHODCALLTYPE Form_DblClick(LONG hdc) override;
  HRESULT STDMETHODCALLTYPE mnuInstructions_Click(LONG hdc) override;
  HRESULT STDMETHODCALLTYPE mnuSettings_Click(LONG hdc) override;

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

 private:
  explicit GamePlayCom(ITypeInfo* type) noexcept;
  ~GamePlayCom();

  GamePlay game_;
  ITypeInfo* type_;
  std::atomic<ULONG> references_{1};
};

}  // namespace kestrance::windows
