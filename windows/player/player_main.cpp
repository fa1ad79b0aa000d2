// SPDX-License-Identifier: MIT
// Kestrance.exe: a window to play Kestrance in on Windows. It hosts Kestrance.GamePlay, which
// must be registered (register.cmd), as any form-based host does.
#include <ole2.h>
#include <windows.h>

#include "player/game_window.h"
#include "player/player_resources.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // A form's thread is a single-threaded apartment; the game and its card engine live in it.
  if (FAILED(OleInitialize(nullptr))) return 1;
  int status = 1;
  {
    kestrance::windows::player::GameWindow window(instance);
    if (window.open(show)) {
      HACCEL keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_PLAYER_KEYS));
      MSG message{};
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.handle() != nullptr &&
            TranslateAcceleratorW(window.handle(), keys, &message) != 0) {
          continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // A timer of the thread, not of a window, is the card engine's winning display: each
        // tick draws on the picture, which the window then shows.
        if (message.message == WM_TIMER && message.hwnd == nullptr) window.refresh();
      }
      status = static_cast<int>(message.wParam);
    }
  }
  OleUninitialize();
  return status;
}
