// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "common/statistics.h"

class QLabel;

namespace kestrance::desktop {

class GameHistory;

// Game > Statistics: games played and won, the win rate, the current and best streak, the best
// time and the fewest moves of a win, with a button that resets them.
class StatisticsDialog final : public QDialog {
  Q_OBJECT

 public:
  StatisticsDialog(GameHistory& history, QWidget* parent);

 private:
  void show(const hostkit::Statistics& statistics);

  GameHistory& history_;
  QLabel* figures_;
};

// "1:05", "12:00:09": a time in whole seconds; "over 277777 hours" from 10^9 seconds on (a
// figure no game makes, which a hand-edited record may hold), "0:00" for less than nothing.
[[nodiscard]] QString clockText(double seconds);

}  // namespace kestrance::desktop
