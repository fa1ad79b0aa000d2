// SPDX-License-Identifier: MIT
#include "player/game_play_client.h"

#include <oleauto.h>

namespace kestrance::windows::player {

namespace {

// The names the form calls, in the order of GamePlayClient::Method.
constexpr const wchar_t* kMethodNames[] = {
    L"mnuDeal_Click",  L"InitializeGame", L"Form_MouseDown",        L"Form_MouseUp",
    L"Form_MouseMove", L"Form_DblClick",  L"mnuInstructions_Click", L"mnuSettings_Click",
};

// The variant holds a plain number and owns nothing, so callers need not clear it.
VARIANTARG int32Value(std::int32_t value) noexcept {
  VARIANTARG arg;
  VariantInit(&arg);
  V_VT(&arg) = VT_I4;
  V_I4(&arg) = value;
  return arg;
}

// Only the address is stored: the variable must outlive the call, and the called method can write
// to it.
VARIANTARG shortReference(SHORT& variable) noexcept {
  VARIANTARG arg;
  VariantInit(&arg);
  V_VT(&arg) = VT_BYREF | VT_I2;
  V_I2REF(&arg) = &variable;
  return arg;
}

VARIANTARG floatReference(float& variable) noexcept {
  VARIANTARG arg;
  VariantInit(&arg);
  V_VT(&arg) = VT_BYREF | VT_R4;
  V_R4REF(&arg) = &variable;
  return arg;
}

}  // namespace

// A status the system has no text for gives the code alone, such as (error 0x80004003).
std::wstring describeStatus(HRESULT status) {
  wchar_t code[32];
  wsprintfW(code, L"(error 0x%08lX)", static_cast<unsigned long>(status));
  wchar_t* text = nullptr;
  // With the allocating flag the function stores a new buffer's address in text, hence the cast.
  // Inserts are ignored because no arguments are supplied to fill them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring described = length > 0 ? std::wstring(text, length) : std::wstring();
  // The text was copied above, and LocalFree accepts the null left when no message was found.
  LocalFree(text);
  // System messages end in a line break, which would push the code onto a line of its own.
  while (!described.empty() && (described.back() == L'\n' || described.back() == L'\r')) {
    described.pop_back();
  }
  return described.empty() ? code : described + L" " + code;
}

// Gives back the one reference obtained in create, so the client has to be destroyed while COM is
// still initialised on its thread.
GamePlayClient::~GamePlayClient() {
  if (game_ != nullptr) game_->Release();
}

// Goes from the programmatic identifier to the class id, the object and then the method ids,
// stopping at the first failure. If a method lookup fails the object is kept, and the destructor
// releases it.
CallResult GamePlayClient::create() {
  CLSID classId{};
  // The two ways a class that was never registered for programs of this kind shows.
  const std::wstring notRegistered = std::wstring(L"Kestrance.GamePlay is not registered for ") +
                                     (sizeof(void*) == 8 ? L"64" : L"32") + L"-bit programs ";
  if (const HRESULT found = CLSIDFromProgID(L"Kestrance.GamePlay", &classId); FAILED(found)) {
    return {found, found == CO_E_CLASSSTRING ? notRegistered + describeStatus(found)
                                             : describeStatus(found)};
  }
  // An in-process server is loaded into this program and must match its bitness, which is why the
  // message for an unregistered class names 32 or 64 bits.
  if (const HRESULT made = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                            reinterpret_cast<void**>(&game_));
      FAILED(made)) {
    game_ = nullptr;
    return {made, made == REGDB_E_CLASSNOTREG ? notRegistered + describeStatus(made)
                                              : describeStatus(made)};
  }
  // The index ties three things together: the name, its id and the Method value used in call. A
  // method added to one list needs the same position in the other.
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    std::wstring name = kMethodNames[i];
    LPOLESTR names[] = {name.data()};
    if (const HRESULT looked =
            game_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &ids_[i]);
        FAILED(looked)) {
      return {looked, L"Kestrance.GamePlay has no method " + name + L": " + describeStatus(looked)};
    }
  }
  return {};
}

// Needs create to have succeeded, since the ids come from there. The arguments must already be in
// reverse order; any value the method returns is not asked for.
CallResult GamePlayClient::call(Method method, VARIANTARG* args, UINT count) {
  if (game_ == nullptr) return {E_POINTER, L"Kestrance.GamePlay has not been created."};
  DISPPARAMS params{args, nullptr, count, 0};
  EXCEPINFO exception{};
  UINT badArgument = 0;
  const HRESULT status =
      game_->Invoke(ids_[static_cast<std::size_t>(method)], IID_NULL, LOCALE_USER_DEFAULT,
                    DISPATCH_METHOD, &params, nullptr, &exception, &badArgument);
  CallResult result{status, {}};
  // This status only says that the method itself raised an error; the actual code and text are in
  // the exception record.
  if (status == DISP_E_EXCEPTION) {
    // A server may put off filling the record, so this has to run before the fields below are
    // read.
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    if (exception.scode != 0) result.status = exception.scode;
    result.description = exception.bstrDescription != nullptr ? exception.bstrDescription
                                                              : describeStatus(result.status);
    // The caller owns these strings. The description has been copied by now, and SysFreeString
    // accepts null for those not set.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
  } else if (FAILED(status)) {
    result.description = describeStatus(status);
  }
  return result;
}

CallResult GamePlayClient::callWithHdc(Method method, std::int32_t hdc) {
  VARIANTARG args[] = {int32Value(hdc)};
  return call(method, args, 1);
}

// Four arguments point into mouse, so whatever the game writes to them is in the caller's
// structure afterwards.
CallResult GamePlayClient::callWithMouse(Method method, std::int32_t hdc, FormMouse& mouse) {
  // IDispatch takes the arguments last first: Y, X, Shift, Button, hdc.
  VARIANTARG args[] = {floatReference(mouse.y), floatReference(mouse.x),
                       shortReference(mouse.shift), shortReference(mouse.button), int32Value(hdc)};
  return call(method, args, 5);
}

CallResult GamePlayClient::initializeGame() { return call(Method::InitializeGame, nullptr, 0); }
CallResult GamePlayClient::deal(std::int32_t hdc) { return callWithHdc(Method::Deal, hdc); }
CallResult GamePlayClient::showInstructions(std::int32_t hdc) {
  return callWithHdc(Method::Instructions, hdc);
}
CallResult GamePlayClient::showSettings(std::int32_t hdc) {
  return callWithHdc(Method::Settings, hdc);
}
CallResult GamePlayClient::mouseDown(std::int32_t hdc, FormMouse& mouse) {
  return callWithMouse(Method::MouseDown, hdc, mouse);
}
CallResult GamePlayClient::mouseMove(std::int32_t hdc, FormMouse& mouse) {
  return callWithMouse(Method::MouseMove, hdc, mouse);
}
CallResult GamePlayClient::mouseUp(std::int32_t hdc, FormMouse& mouse) {
  return callWithMouse(Method::MouseUp, hdc, mouse);
}
CallResult GamePlayClient::doubleClick(std::int32_t hdc) {
  return callWithHdc(Method::DblClick, hdc);
}

}  // namespace kestrance::windows::player
