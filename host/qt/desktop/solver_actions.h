#pragma once

#include <QFrame>
#include <QObject>
#include <QTimer>
#include <array>

#include "kestrance/game/move.h"
#include "kestrance/game/session.h"

class QAction;
class QMenu;

namespace kestrance::desktop {

class MainWindow;

// What the solver gives the window: Game > Deal winnable (a deal proven winnable, with the
// proof's time in the status bar), Help > Hint (H: the next move of a winning line, its card and
// its target framed on the table, or word that no winning line remains), and the auto-finish
// (Options > Auto-finish): once no card is face down and the stock is empty, the rest goes home
// a move at a time.
class SolverActions final : public QObject, public game::MoveObserver {
  Q_OBJECT

 public:
  SolverActions(MainWindow& window, QMenu& gameMenu, QMenu& optionsMenu, QMenu& helpMenu);
  ~SolverActions() override;
  SolverActions(const SolverActions&) = delete;
  SolverActions& operator=(const SolverActions&) = delete;

  void dealWinnable();
  void hint();
  void moved(const game::Board& board, const game::Move& move) noexcept override;

 private:
  void finishStep();
  void mark(std::size_t which, std::int16_t id);
  void clearMarks();
  void say(const QString& text);

  MainWindow& window_;
  game::Session session_;
  QAction* autoFinish_ = nullptr;
  QTimer finishTimer_;
  QTimer marksTimer_;
  std::array<QFrame*, 2> marks_{};
  bool performing_ = false;
};

}  // namespace kestrance::desktop
