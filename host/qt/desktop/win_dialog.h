// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

namespace kestrance::desktop {

class GameHistory;

// The word at the end of a won game: "You won", the game's time, moves and score (under a
// scoring rule), and the record of its rules, with New game (accepted) and Close.
class WinDialog final : public QDialog {
  Q_OBJECT

 public:
  WinDialog(const GameHistory& history, QWidget* parent);
};

}  // namespace kestrance::desktop
