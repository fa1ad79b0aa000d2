// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "kestrance/game/move.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/position.h"
#include "kestrance/solver/solver.h"
#include "kestrance/solver/verdict_table.h"

class QAction;
class QMenu;

namespace kestrance::desktop {

class MainWindow;

// What the solver gives the window: Game > Deal winnable (a numbered deal the census proved
// winnable, drawn at random from the verdict table shipped with the game; it asks first, as
// Game > Deal does, when a game is in progress), Help > Hint (H: the next move of a winning line,
// its card and its target framed on the table, or word that no winning line remains), and the
// auto-finish (Options > Auto-finish): once no card is face down and the stock is empty, the rest
// goes home a move at a time.
//
// Only when the table holds no winnable deal does Deal winnable search random deals itself. The
// searches of Deal winnable and Hint run on a worker thread, so the window keeps answering;
// the board is read here, on the window's thread, and the worker sees only a Position value. A
// result is dropped when the game moved on meanwhile. A second request while one runs is ignored.
//
// The solver searches draw one with unlimited redeals. Under other rules Deal winnable and Hint
// say so and give no verdict, and the auto-finish waits for the waste to be empty too, then sends
// the cards home without a search (with every card face up and no stock or waste, any card home
// leads to the win).
class SolverActions final : public QObject, public game::MoveObserver {
  Q_OBJECT

 public:
  SolverActions(MainWindow& window, QMenu& gameMenu, QMenu& optionsMenu, QMenu& helpMenu);
  ~SolverActions() override;
  SolverActions(const SolverActions&) = delete;
  SolverActions& operator=(const SolverActions&) = delete;

  void dealWinnable();
  // The table Deal winnable draws from: the shipped one unless a test gives another, which must
  // outlive this.
  void useVerdicts(std::span<const std::uint8_t> table) { verdicts_ = table; }
  void hint();
  void moved(const game::Board& board, const game::Move& move) noexcept override;

 private:
  struct DealFound {
    int deal = -1;  // -1: none of the tries won
    solver::Result result;
  };

  void hintFound();
  void winnableFound();
  [[nodiscard]] bool boardStillAt(std::uint64_t generation, const solver::Position& position) const;
  void finishStep();
  void performFinishMove(const game::Move& move);
  // Frames the card id, down to the card through lying on it (0: the card alone).
  void mark(std::size_t which, std::int16_t id, std::int16_t through = 0);
  void clearMarks();
  void say(const QString& text);
  // The searches' limits, with closing_ to stop them when the window goes.
  [[nodiscard]] solver::Limits stoppableLimits() const;

  MainWindow& window_;
  std::span<const std::uint8_t> verdicts_ = solver::shippedVerdicts();
  game::Session session_;
  QAction* autoFinish_ = nullptr;
  QTimer finishTimer_;
  QTimer marksTimer_;
  std::array<QFrame*, 2> marks_{};
  bool performing_ = false;
  // Bumped by every move this thread sees; with the position, it tells a stale result.
  std::uint64_t generation_ = 0;
  QFutureWatcher<solver::Result> hintSearch_;
  std::uint64_t hintGeneration_ = 0;
  solver::Position hintPosition_;
  QString hintText_;  // the hint the status bar shows, until the next move
  QFutureWatcher<DealFound> dealSearch_;
  std::uint64_t dealGeneration_ = 0;
  solver::Position dealPosition_;
  std::atomic<bool> closing_{false};  // tells the searches under way to stop
};

}  // namespace kestrance::desktop
