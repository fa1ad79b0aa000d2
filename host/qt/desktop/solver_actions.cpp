// SPDX-License-Identifier: MIT
#include "desktop/solver_actions.h"

#include <QAction>
#include <QMenu>
#include <QRandomGenerator>
#include <QSettings>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <optional>

#include "common/after_game_call.h"
#include "common/numbered_deal.h"
#include "common/solver_rules.h"
#include "desktop/hint_words.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/geometry.h"
#include "kestrance/solver/deals.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/solver.h"

namespace kestrance::desktop {

namespace {

constexpr int kDealTries = 20;
constexpr int kFinishStepMs = 150;
constexpr int kMarksMs = 2500;
// Shared by hints, deal tries and finish steps. The destructor waits for a running search, so this
// also bounds how long closing takes.
const solver::Limits kLimits{3'000'000, 1.0};
const char* const kAutoFinishKey = "solver/autoFinish";

// Cards in a pile count from 1, so the loop includes PileCount itself and an empty column passes.
// Only the stock and the columns are looked at.
bool onlyFaceUpLeft(const game::Board& board) {
  if (board.PileCount(game::kStock) > 0) return false;
  for (std::int16_t k = game::kFirstColumn; k <= game::kLastColumn; ++k) {
    for (std::int16_t i = 1; i <= board.PileCount(k); ++i) {
      if (!board.faceUp(board.Piles(k, i))) return false;
    }
  }
  return true;
}

// The auto-finish takes over once every card is face up and the stock is empty; under rules the
// solver does not decide, only once the waste is empty too, where no search is needed.
bool mayFinish(const game::Board& board) {
  if (!onlyFaceUpLeft(board)) return false;
  return !hostkit::solverRefusal(board.rules) || board.PileCount(game::kWaste) == 0;
}

// Before the first deal the piles have no storage; an empty Position stands in, so a deal search
// can start with no game on the table.
solver::Position positionNow(const game::Board& board) {
  return board.PileCount.hasStorage() ? solver::positionOf(board) : solver::Position{};
}

// Why the solver gives no verdict under the rules, in the status bar's words; nothing when it can.
std::optional<QString> refusalFor(const game::Rules& rules) {
  if (const auto refusal = hostkit::solverRefusal(rules)) return QString::fromStdString(*refusal);
  return std::nullopt;
}

}  // namespace

SolverActions::SolverActions(MainWindow& window, QMenu& gameMenu, QMenu& optionsMenu,
                             QMenu& helpMenu)
    : QObject(&window), window_(window) {
  auto* winnable = new QAction(tr("Deal &winnable"), this);
  winnable->setObjectName(QStringLiteral("actionDealWinnable"));
  connect(winnable, &QAction::triggered, this, &SolverActions::dealWinnable);
  // Right after Game > Deal.
  const QList<QAction*> gameActions = gameMenu.actions();
  gameMenu.insertAction(gameActions.size() > 1 ? gameActions[1] : nullptr, winnable);
  autoFinish_ = optionsMenu.addAction(tr("&Auto-finish"));
  autoFinish_->setObjectName(QStringLiteral("actionAutoFinish"));
  autoFinish_->setCheckable(true);
  autoFinish_->setChecked(QSettings().value(kAutoFinishKey, true).toBool());
  connect(autoFinish_, &QAction::toggled, this,
          [](bool on) { QSettings().setValue(kAutoFinishKey, on); });
  QAction* hintAction = helpMenu.addAction(tr("&Hint"), this, &SolverActions::hint);
  hintAction->setObjectName(QStringLiteral("actionHint"));
  hintAction->setShortcut(QKeySequence(Qt::Key_H));

  for (auto& frame : marks_) {
    frame = new QFrame(&window_.table());
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(3);
    // Not the keyboard focus's yellow nor the picked card's blue.
    frame->setStyleSheet(QStringLiteral("color: #ff40c0; background: transparent;"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
  }
  marksTimer_.setSingleShot(true);
  connect(&marksTimer_, &QTimer::timeout, this, &SolverActions::clearMarks);
  finishTimer_.setInterval(kFinishStepMs);
  connect(&finishTimer_, &QTimer::timeout, this, &SolverActions::finishStep);
  connect(&hintSearch_, &QFutureWatcherBase::finished, this, &SolverActions::hintFound);
  connect(&dealSearch_, &QFutureWatcherBase::finished, this, &SolverActions::winnableFound);
  session_.addObserver(this);
}

// No worker outlives the window, and none keeps it waiting: closing_ stops the search under way
// within about a thousand positions (a millisecond), and the deal search tries no further deal.
SolverActions::~SolverActions() {
  session_.removeObserver(this);
  closing_ = true;
  hintSearch_.disconnect(this);
  dealSearch_.disconnect(this);
  hintSearch_.waitForFinished();
  dealSearch_.waitForFinished();
}

solver::Limits SolverActions::stoppableLimits() const {
  solver::Limits limits = kLimits;
  limits.stop = &closing_;
  return limits;
}

void SolverActions::say(const QString& text) { window_.statusBar()->showMessage(text); }

void SolverActions::dealWinnable() {
  if (dealSearch_.isRunning()) return;
  // The deal to come is played under the rules chosen for it.
  if (const auto refusal = refusalFor(session_.rules())) {
    say(tr("Deal winnable is not offered: %1").arg(*refusal));
    return;
  }
  if (!window_.mayGiveUpGame(tr("Deal winnable"), tr("deal a winnable one"))) return;
  if (const auto deal = solver::winnableDealIn(verdicts_, QRandomGenerator::global()->generate())) {
    window_.dealNumbered(*deal);
    say(tr("Deal %1 is winnable: proven by the census of numbered deals").arg(*deal));
    return;
  }
  // A table without a winnable deal: try random deals with the solver instead.
  std::array<int, kDealTries> deals{};
  for (int& deal : deals)
    deal = static_cast<int>(QRandomGenerator::global()->bounded(hostkit::kDealCount));
  dealGeneration_ = generation_;
  dealPosition_ = positionNow(session_.board());
  say(tr("Looking for a winnable deal..."));
  dealSearch_.setFuture(QtConcurrent::run([deals, closing = &closing_, limits = stoppableLimits()] {
    for (const int deal : deals) {
      if (closing->load()) break;
      solver::Result result =
          solver::solve(solver::dealtPosition(solver::numberedDeck(deal)), limits);
      if (result.verdict == solver::Verdict::Winnable) return DealFound{deal, std::move(result)};
    }
    return DealFound{};
  }));
}

void SolverActions::winnableFound() {
  const DealFound found = dealSearch_.result();
  if (!boardStillAt(dealGeneration_, dealPosition_)) {
    say(tr("Deal winnable dropped: the game went on meanwhile"));
    return;
  }
  // When no try succeeds the worker returns a default DealFound, told by a negative number because
  // 0 can be a real deal.
  if (found.deal < 0) {
    say(tr("No winnable deal found in %1 tries; try again").arg(kDealTries));
    return;
  }
  // No second question: the player agreed in dealWinnable and the board has not changed since.
  window_.dealNumbered(found.deal);
  say(tr("Deal %1 is winnable: the solver found a winning line of %2 moves in %3 ms")
          .arg(found.deal)
          .arg(found.result.steps.size())
          .arg(found.result.seconds * 1000, 0, 'f', 1));
}

// Both tests are needed. Undo and restart replay moves without telling this observer, so only the
// position shows them; a move made and then undone restores the position but leaves generation_
// higher.
bool SolverActions::boardStillAt(std::uint64_t generation, const solver::Position& position) const {
  return !closing_ && generation == generation_ && positionNow(session_.board()) == position;
}

void SolverActions::hint() {
  clearMarks();
  const game::Board& board = session_.board();
  if (!board.PileCount.hasStorage()) return;
  if (hintSearch_.isRunning()) return;
  const solver::Position position = solver::positionOf(board);
  if (solver::isWon(position)) {
    say(tr("The game is won"));
    return;
  }
  if (const auto refusal = refusalFor(board.rules)) {
    say(tr("No hint: %1").arg(*refusal));
    return;
  }
  hintGeneration_ = generation_;
  hintPosition_ = position;
  say(tr("Looking for a hint..."));
  hintSearch_.setFuture(QtConcurrent::run(
      [position, limits = stoppableLimits()] { return solver::solve(position, limits); }));
}

void SolverActions::hintFound() {
  const solver::Result result = hintSearch_.result();
  if (!boardStillAt(hintGeneration_, hintPosition_)) {
    say(tr("Hint dropped: the game moved on; press H again"));
    return;
  }
  const game::Board& board = session_.board();
  if (result.verdict != solver::Verdict::Winnable) {
    QString text = result.verdict == solver::Verdict::Unwinnable
                       ? tr("No winning line remains from here")
                       : tr("The solver found no winning line in a second; none may remain");
    // Play may still go on: a move on the table first, else the stock's.
    const game::MoveList legal = game::legalMoves(board);
    const auto onTable = std::find_if(legal.begin(), legal.end(), [](const game::Move& m) {
      return m.kind != game::MoveKind::Deal && m.kind != game::MoveKind::Recycle;
    });
    const auto offer = onTable != legal.end() ? onTable : legal.begin();
    if (offer != legal.end()) text += tr("; a legal move: %1").arg(moveWords(board, *offer));
    say(text);
    return;
  }
  const solver::Step& step = result.steps.front();
  switch (step.kind) {
    case solver::StepKind::Draw:
    case solver::StepKind::Recycle:
      mark(0, game::topOf(board, game::kStock));
      break;
    case solver::StepKind::Turn:
      mark(0, static_cast<std::int16_t>(step.card));
      break;
    case solver::StepKind::Move:
      // The whole block that moves, so that the frame does not cut across the cards on it.
      mark(0, static_cast<std::int16_t>(step.card),
           game::topOf(board, static_cast<std::int16_t>(step.from)));
      mark(1, game::topOf(board, static_cast<std::int16_t>(step.to)));
      break;
  }
  marksTimer_.start(kMarksMs);
  // Presses on the stock lead somewhere: name the move they lead to.
  QString words = stepWords(board, step);
  const auto aim = std::find_if(result.steps.begin(), result.steps.end(), [](const auto& s) {
    return s.kind != solver::StepKind::Draw && s.kind != solver::StepKind::Recycle;
  });
  if (aim != result.steps.begin() && aim != result.steps.end()) {
    QString aimWords = stepWords(board, *aim);
    if (!aimWords.isEmpty()) aimWords[0] = aimWords[0].toLower();
    words = tr("%1, towards: %2").arg(words, aimWords);
  }
  hintText_ = tr("Hint: %1 (a winning line of %2 moves)").arg(words).arg(result.steps.size());
  say(hintText_);
}

void SolverActions::mark(std::size_t which, std::int16_t id, std::int16_t through) {
  const game::Place place = session_.board().placeOf(id);
  const game::Place last = session_.board().placeOf(through != 0 ? through : id);
  const double zoom = window_.table().zoom();
  QFrame* frame = marks_[which];
  frame->setGeometry(static_cast<int>(place.x * zoom) - 3, static_cast<int>(place.y * zoom) - 3,
                     static_cast<int>(cards::kCardWidth * zoom) + 6,
                     static_cast<int>((last.y - place.y + cards::kCardHeight) * zoom) + 6);
  frame->show();
  frame->raise();
}

void SolverActions::clearMarks() {
  for (QFrame* frame : marks_) frame->hide();
}

void SolverActions::moved(const game::Board& /*board*/, const game::Move& /*move*/) noexcept {
  // Only the moves being made count: an undo or a restart makes earlier ones again, and the finish
  // must not make them over once more.
  if (session_.replaying()) return;
  ++generation_;
  // The marks, the hint's text and the finish's timer after the game's call, not inside it.
  hostkit::afterGameCall([this] {
    clearMarks();
    // A hint speaks of the table it was given for.
    if (!hintText_.isEmpty() && window_.statusBar()->currentMessage() == hintText_) {
      window_.statusBar()->clearMessage();
    }
    hintText_.clear();
    if (performing_ || !autoFinish_->isChecked() || finishTimer_.isActive()) return;
    const game::Board& board = session_.board();
    if (!game::foundationsComplete(board) && mayFinish(board)) finishTimer_.start();
  });
}

// One move of the finish, so that the player sees each card go home.
void SolverActions::finishStep() {
  const game::Board& board = session_.board();
  if (game::foundationsComplete(board) || !mayFinish(board) || !autoFinish_->isChecked()) {
    finishTimer_.stop();
    return;
  }
  if (refusalFor(board.rules)) {
    // Every card face up in the columns and none in the stock or the waste: each column runs
    // down to its lowest card, and the lowest card left goes home, so any move home leads to the
    // win. No search is needed, and none is made under rules the solver does not decide.
    const game::MoveList legal = game::legalMoves(board);
    const auto home = std::find_if(legal.begin(), legal.end(), [](const game::Move& m) {
      return m.kind == game::MoveKind::ToFoundation;
    });
    if (home == legal.end()) {
      finishTimer_.stop();
      say(tr("Auto-finish stopped: no card goes home"));
      return;
    }
    performFinishMove(*home);
    return;
  }
  const solver::Position position = solver::positionOf(board);
  const solver::Result result = solver::solve(position, kLimits);
  if (result.verdict != solver::Verdict::Winnable || result.steps.empty()) {
    finishTimer_.stop();
    say(tr("Auto-finish stopped: no winning line found"));
    return;
  }
  performFinishMove(solver::gameMoveOf(position, result.steps.front()));
}

void SolverActions::performFinishMove(const game::Move& move) {
  performing_ = true;
  const Status status = session_.perform(window_.table().hdc(), move);
  performing_ = false;
  if (status != automation::kSuccess) {
    finishTimer_.stop();
    say(tr("Auto-finish stopped: %1")
            .arg(QString::fromStdString(automation::lastError().description)));
  }
}

}  // namespace kestrance::desktop
