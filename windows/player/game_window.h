// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "player/game_play_client.h"
#include "player/table_picture.h"

namespace kestrance::windows::player {

// The player's window: a form with the Game menu (Deal, Instructions, Settings, Exit) whose
// commands, mouse events and device context go to Kestrance.GamePlay as a form's do. The game
// draws on the window's picture of the table (TablePicture), which the window shows.
class GameWindow {
 public:
  explicit GameWindow(HINSTANCE instance);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Creates the window and the game and deals the first game. false, after telling the player
  // why, when the game cannot be had.
  bool open(int show);
  [[nodiscard]] HWND handle() const noexcept { return window_; }
  // Shows the picture again; the message loop calls it after each tick of the card engine's
  // winning display, which draws on the picture between the window's own messages.
  void refresh() noexcept;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void command(WORD id);
  void press(UINT message, WPARAM wParam, LPARAM lParam);
  void release(UINT message, WPARAM wParam, LPARAM lParam);
  void move(WPARAM wParam, LPARAM lParam);
  void doubleClick();
  void paint();
  // Makes one call to the game, then shows the picture and, when the call failed, the reason;
  // the game plays on. The game's methods run one at a time: an event that comes while a call or
  // its error box is still open (a message box runs a message loop of its own) is dropped.
  template <class Call>
  void forward(Call call);

  HINSTANCE instance_;
  HWND window_ = nullptr;
  TablePicture picture_;
  GamePlayClient game_;
  bool busy_ = false;  // a call to the game, or the box of its failure, is under way
};

}  // namespace kestrance::windows::player
