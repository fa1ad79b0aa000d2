// SPDX-License-Identifier: MIT
// The arguments that Kestrance.exe hands the game's mouse methods for each mouse message: the
// button of a press or release, every button held during a move, the shift keys, and the pointer
// in client pixels with its sign.
#include <gtest/gtest.h>
#include <windows.h>

#include "player/form_mouse.h"

namespace {

using kestrance::windows::player::FormMouse;
using kestrance::windows::player::formMouseOf;

// Feeds a table of mouse messages to formMouseOf and compares the button, shift and position it
// returns. A press or release must report the button that changed, a move the sum of those held: 1
// left, 2 right, 4 middle. Shift adds 1, control 2 and alt 4; alt is a separate input because a
// mouse message's key flags have no bit for it.
struct Case {
  const char* what;
  UINT message;
  WPARAM keys;
  int x;
  int y;
  bool alt;
  FormMouse expected;
};

// Packs x into the low word and y into the high word, as Windows does. Going through SHORT keeps
// the sign bits: -25 becomes 0xFFE7 and -3 becomes 0xFFFD. Coordinates must fit in -32768 to
// 32767.
LPARAM pointAt(int x, int y) {
  return static_cast<LPARAM>(
      MAKELONG(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))));
}

TEST(PlayerFormMouse, EachMessageGivesTheFormsArguments) {
  // In the release rows keys holds what is still down afterwards, so the button has to come from
  // the message: a right release with the left held gives 2, not 1.
  const Case cases[] = {
      {"left press", WM_LBUTTONDOWN, MK_LBUTTON, 100, 60, false, {1, 0, 100.0F, 60.0F}},
      {"right press", WM_RBUTTONDOWN, MK_RBUTTON, 5, 7, false, {2, 0, 5.0F, 7.0F}},
      {"middle press", WM_MBUTTONDOWN, MK_MBUTTON, 5, 7, false, {4, 0, 5.0F, 7.0F}},
      {"right double press", WM_RBUTTONDBLCLK, MK_RBUTTON, 5, 7, false, {2, 0, 5.0F, 7.0F}},
      {"left release: no button held any more",
       WM_LBUTTONUP,
       0,
       300,
       200,
       false,
       {1, 0, 300.0F, 200.0F}},
      {"right release with the left still held",
       WM_RBUTTONUP,
       MK_LBUTTON,
       1,
       2,
       false,
       {2, 0, 1.0F, 2.0F}},
      {"move with nothing held", WM_MOUSEMOVE, 0, 640, 480, false, {0, 0, 640.0F, 480.0F}},
      {"move with left and middle held",
       WM_MOUSEMOVE,
       MK_LBUTTON | MK_MBUTTON,
       9,
       9,
       false,
       {5, 0, 9.0F, 9.0F}},
      {"move with all three held",
       WM_MOUSEMOVE,
       MK_LBUTTON | MK_RBUTTON | MK_MBUTTON,
       0,
       0,
       false,
       {7, 0, 0.0F, 0.0F}},
      {"shift, control and alt",
       WM_LBUTTONDOWN,
       MK_LBUTTON | MK_SHIFT | MK_CONTROL,
       3,
       4,
       true,
       {1, 7, 3.0F, 4.0F}},
      {"control alone", WM_MOUSEMOVE, MK_CONTROL, 3, 4, false, {0, 2, 3.0F, 4.0F}},
      {"alt alone", WM_LBUTTONUP, 0, 3, 4, true, {1, 4, 3.0F, 4.0F}},
      {"captured pointer left of and above the window",
       WM_MOUSEMOVE,
       MK_LBUTTON,
       -25,
       -3,
       false,
       {1, 0, -25.0F, -3.0F}},
      {"far right and down", WM_LBUTTONUP, 0, 32767, 20000, false, {1, 0, 32767.0F, 20000.0F}},
  };
  // EXPECT lets the remaining rows run after a mismatch, and what names the failing one.
  for (const Case& c : cases) {
    const FormMouse mouse = formMouseOf(c.message, c.keys, pointAt(c.x, c.y), c.alt);
    EXPECT_EQ(mouse.button, c.expected.button) << c.what;
    EXPECT_EQ(mouse.shift, c.expected.shift) << c.what;
    EXPECT_EQ(mouse.x, c.expected.x) << c.what;
    EXPECT_EQ(mouse.y, c.expected.y) << c.what;
  }
}

}  // namespace
