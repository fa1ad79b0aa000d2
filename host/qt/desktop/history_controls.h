// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;

namespace kestrance::desktop {

class GameHistory;
class MainWindow;

// What the window shows and offers of the game's history: Game > Undo, Redo, Restart this deal,
// Select deal..., Load game..., Save game as..., Statistics; the deal number in the title bar; the
// moves and the time of the game in progress in the status bar.
class HistoryControls final : public QObject {
  Q_OBJECT

 public:
  // Adds its items to gameMenu after its first item (Deal).
  HistoryControls(MainWindow& window, GameHistory& history, QMenu& gameMenu);

  // Game > Select deal...: asks for a number and deals it (asking first, as every action that
  // replaces a game in progress does).
  void selectDeal();
  void showStatistics();
  // "You won", with the game's figures: New game deals one, Close leaves the table as it is.
  void showWin();

 private:
  void update();
  void showStatus();

  MainWindow& window_;
  GameHistory& history_;
  QAction* undo_;
  QAction* redo_;
  QAction* saveAs_;
  QLabel* status_;
  QTimer tick_;
};

}  // namespace kestrance::desktop
