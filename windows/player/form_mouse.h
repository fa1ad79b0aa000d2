// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace kestrance::windows::player {

// A mouse event's arguments as a form hands them to its event procedures: Button (1 left,
// 2 right, 4 middle: the button that was pressed or released, or every button held during a
// move), Shift (1 shift, 2 control, 4 alt) and the pointer in pixels of the client area.
struct FormMouse {
  SHORT button = 0;
  SHORT shift = 0;
  float x = 0.0F;
  float y = 0.0F;
};

// The form's arguments of a button message (WM_xBUTTONDOWN, WM_xBUTTONUP, WM_xBUTTONDBLCLK) or of
// WM_MOUSEMOVE, from its wParam and lParam; altHeld because the message does not carry the alt
// key. The coordinates keep their sign: with the mouse captured, a pointer left of or above the
// client area is negative.
FormMouse formMouseOf(UINT message, WPARAM wParam, LPARAM lParam, bool altHeld) noexcept;

}  // namespace kestrance::windows::player
