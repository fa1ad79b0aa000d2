// SPDX-License-Identifier: MIT
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "player/form_mouse.h"

namespace kestrance::windows::player {

// How a call to the game ended: S_OK, or the failure with the text to show the player.
struct CallResult {
  HRESULT status = S_OK;
  std::wstring description;

  [[nodiscard]] bool succeeded() const noexcept { return SUCCEEDED(status); }
};

// Kestrance.GamePlay as a late-bound form calls it: created by its programmatic identifier and
// called through IDispatch by method name, with the arguments of a form's events typed as the
// form has them (hdc a 32-bit integer by value; Button and Shift 16-bit integers, X and Y
// single-precision numbers, all four by reference).
class GamePlayClient {
 public:
  GamePlayClient() = default;
  ~GamePlayClient();
  GamePlayClient(const GamePlayClient&) = delete;
  GamePlayClient& operator=(const GamePlayClient&) = delete;

  // Creates the object and looks up the dispatch ids of the methods the form calls.
  CallResult create();

  CallResult initializeGame();
  CallResult deal(std::int32_t hdc);
  CallResult showInstructions(std::int32_t hdc);
  CallResult showSettings(std::int32_t hdc);
  CallResult mouseDown(std::int32_t hdc, FormMouse& mouse);
  CallResult mouseMove(std::int32_t hdc, FormMouse& mouse);
  CallResult mouseUp(std::int32_t hdc, FormMouse& mouse);
  CallResult doubleClick(std::int32_t hdc);

 private:
  enum class Method {
    Deal,
    InitializeGame,
    MouseDown,
    MouseUp,
    MouseMove,
    DblClick,
    Instructions,
    Settings,
    Count
  };
  CallResult call(Method method, VARIANTARG* args, UINT count);
  CallResult callWithHdc(Method method, std::int32_t hdc);
  CallResult callWithMouse(Method method, std::int32_t hdc, FormMouse& mouse);

  IDispatch* game_ = nullptr;
  std::array<DISPID, static_cast<std::size_t>(Method::Count)> ids_{};
};

// The system's text for a status, with the status in hexadecimal.
std::wstring describeStatus(HRESULT status);

}  // namespace kestrance::windows::player
