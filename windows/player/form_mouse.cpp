// SPDX-License-Identifier: MIT
#include "player/form_mouse.h"

#include <windowsx.h>

namespace kestrance::windows::player {

namespace {

// Turns a mouse message into a form's arguments. A button message names its own button, whatever
// else is held; other messages take the buttons held from wParam. Modifier keys are gathered as
// bits and the pointer is unpacked from lParam.
constexpr SHORT kLeft = 1;
constexpr SHORT kRight = 2;
constexpr SHORT kMiddle = 4;

// The codes are separate bits, so left and middle held together give 1 + 4 = 5, and no button
// gives 0.
SHORT buttonsHeld(WPARAM wParam) noexcept {
  SHORT held = 0;
  if ((wParam & MK_LBUTTON) != 0) held |= kLeft;
  if ((wParam & MK_RBUTTON) != 0) held |= kRight;
  if ((wParam & MK_MBUTTON) != 0) held |= kMiddle;
  return held;
}

}  // namespace

FormMouse formMouseOf(UINT message, WPARAM wParam, LPARAM lParam, bool altHeld) noexcept {
  FormMouse mouse;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      mouse.button = kLeft;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      mouse.button = kRight;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      mouse.button = kMiddle;
      break;
    default:
      mouse.button = buttonsHeld(wParam);
      break;
  }
  // Control with alt, for example, gives 2 + 4 = 6.
  if ((wParam & MK_SHIFT) != 0) mouse.shift |= 1;
  if ((wParam & MK_CONTROL) != 0) mouse.shift |= 2;
  if (altHeld) mouse.shift |= 4;
  mouse.x = static_cast<float>(GET_X_LPARAM(lParam));
  mouse.y = static_cast<float>(GET_Y_LPARAM(lParam));
  return mouse;
}

}  // namespace kestrance::windows::player
