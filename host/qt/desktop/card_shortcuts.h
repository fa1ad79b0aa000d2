// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QObject>
#include <cstdint>
#include <optional>

#include "kestrance/game/board.h"
#include "kestrance/game/move.h"

class QAction;
class QMenu;

namespace kestrance::desktop {

class GameHistory;
class MainWindow;

// A move of a card to a foundation that no win needs on a column, by the game's rule
// (game::safeToMoveHome, the one the solver plays without searching). Nothing when there is none.
[[nodiscard]] std::optional<game::Move> safeFoundationMove(const game::Board& board);

// Play without the mouse's drag, every move made through the session API as a gesture makes it:
// - the keyboard: Left/Right or Tab/Shift+Tab move a focus over the piles (framed in yellow);
//   Enter or Space on the stock deals (or turns the waste back); on a face-down top card turns
//   it; on a face-up card picks it up (framed in blue), and the pile picked from again puts it
//   down, another pile moves the longest block that goes there; F or Up sends the focused pile's
//   top card to a foundation; Escape puts a card back.
// - a right-click on a card sends it to the one foundation that takes it.
// - Options > Move safe cards home: after each move, cards no column could want go home; never
//   while there are moves to redo, so that an undo is never taken back by the option.
class CardShortcuts final : public QObject {
  Q_OBJECT

 public:
  CardShortcuts(MainWindow& window, GameHistory& history, QMenu& optionsMenu);

  [[nodiscard]] std::int16_t focus() const noexcept { return focus_; }
  [[nodiscard]] std::int16_t held() const noexcept { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool key(int key, Qt::KeyboardModifiers modifiers);
  void activate();
  void toFoundation(std::int16_t pile);
  void perform(const game::Move& move);
  void moveHomeWhatIsSafe();
  void showFocus();

  MainWindow& window_;
  GameHistory& history_;
  QAction* autoHome_;
  QFrame* focusFrame_;
  QFrame* heldFrame_;
  std::int16_t focus_ = 0;      // 0: no focus shown yet
  std::int16_t held_ = 0;       // the pile a card was picked up from
  bool keyboardInUse_ = false;  // the focus frame shows from a key until a press of the mouse
  bool performing_ = false;
};

}  // namespace kestrance::desktop
