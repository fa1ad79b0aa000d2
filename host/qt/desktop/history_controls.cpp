// SPDX-License-Identifier: MIT
#include "desktop/history_controls.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include "common/numbered_deal.h"
#include "common/solver_rules.h"
#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/statistics_dialog.h"
#include "desktop/table_widget.h"
#include "desktop/win_dialog.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/verdict_table.h"

namespace kestrance::desktop {

// Adds the history's items to the game menu and keeps the menu, title bar and status bar in step
// with GameHistory. Actions that touch the table pass its hdc to the history, and their result
// goes to the window's checkCall or into a warning box. The history's changed signal runs update,
// which refreshes everything, while a one-second timer runs showStatus alone to move the clock. A
// won game opens the win dialog, whose acceptance deals again.
HistoryControls::HistoryControls(MainWindow& window, GameHistory& history, QMenu& gameMenu)
    : QObject(&window), window_(window), history_(history), status_(new QLabel(&window)) {
  // After Game > Deal, the menu's first item: Deal, then the history's, then the rest.
  const auto actions = gameMenu.actions();
  // With no second item this is null, and Qt then appends instead of inserting. Since every item
  // goes in before the same action, the menu shows them in the order of the calls below.
  QAction* first = actions.size() > 1 ? actions[1] : nullptr;
  gameMenu.insertSeparator(first);
  const auto add = [&](const QString& text, const char* name, auto slot) {
    auto* action = new QAction(text, &gameMenu);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    gameMenu.insertAction(first, action);
    return action;
  };
  undo_ = add(tr("&Undo"), "actionUndo",
              [this] { window_.checkCall("undo", history_.undo(window_.table().hdc())); });
  undo_->setShortcut(QKeySequence::Undo);
  redo_ = add(tr("&Redo"), "actionRedo",
              [this] { window_.checkCall("redo", history_.redo(window_.table().hdc())); });
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  add(tr("Re&start this deal"), "actionRestart",
      [this] { window_.checkCall("restart", history_.restart(window_.table().hdc())); });
  gameMenu.insertSeparator(first);
  add(tr("Sele&ct deal..."), "actionSelectDeal", [this] { selectDeal(); });
  add(tr("&Load game..."), "actionLoadGame", [this] {
    // Asked before the file dialog opens, so a No leaves the game untouched and no file is chosen
    // in vain.
    if (!window_.mayGiveUpGame(tr("Load game"), tr("load a saved one"))) return;
    const QString file = QFileDialog::getOpenFileName(&window_, tr("Load a saved game"), {},
                                                      tr("Saved games (*.json)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    // A value here is the reason the load was refused, shown as it stands; no value means the game
    // was loaded.
    if (const auto refused = history_.load(window_.table().hdc(), file.toStdString())) {
      QMessageBox::warning(&window_, tr("Load game"), *refused);
    }
  });
  saveAs_ = add(tr("Sa&ve game as..."), "actionSaveGameAs", [this] {
    const QString file =
        QFileDialog::getSaveFileName(&window_, tr("Save the game"), {}, tr("Saved games (*.json)"));
    if (file.isEmpty()) return;
    if (const auto refused = history_.saveAs(file.toStdString())) {
      QMessageBox::warning(&window_, tr("Save game as"), *refused);
    } else {
      window_.statusBar()->showMessage(tr("The game is saved in %1").arg(file));
    }
  });
  add(tr("S&tatistics..."), "actionStatistics", [this] { showStatistics(); });

  status_->setObjectName(QStringLiteral("gameStatus"));
  window.statusBar()->addPermanentWidget(status_);
  connect(&history_, &GameHistory::changed, this, &HistoryControls::update);
  // After the move that won has been drawn and the cascade has started.
  connect(&history_, &GameHistory::won, this,
          [this] { QTimer::singleShot(0, this, &HistoryControls::showWin); });
  connect(&tick_, &QTimer::timeout, this, &HistoryControls::showStatus);
  // The time played advances without a changed signal, so the text is rebuilt every 1000 ms.
  tick_.start(1000);
  // Sets the items, title and status text now rather than at the first change.
  update();
}

// Runs on each change of the history. Only the items whose use depends on the game's state are
// switched here; the title is cleared when the game has no deal number.
void HistoryControls::update() {
  undo_->setEnabled(history_.canUndo());
  redo_->setEnabled(history_.canRedo());
  saveAs_->setEnabled(history_.inProgress());
  const auto number = history_.dealNumber();
  // The window system adds the application's display name after the title.
  window_.setWindowTitle(number ? tr("Deal %1").arg(*number) : QString());
  showStatus();
}

void HistoryControls::showStatus() {
  QString text =
      tr("Moves: %1   Time: %2").arg(history_.moveCount()).arg(clockText(history_.secondsPlayed()));
  const game::Rules& rules = history_.journal().rules();
  // The score appears under any scoring but None, the bank under Vegas alone, so a Vegas game
  // shows both.
  if (rules.scoring != game::Scoring::None) text += tr("   Score: %1").arg(history_.score());
  if (rules.scoring == game::Scoring::Vegas)
    text += tr("   Bank: %1").arg(history_.statistics().bank);
  if (history_.isWon()) text += tr("   Won!");
  status_->setText(text);
}

void HistoryControls::selectDeal() {
  if (!window_.mayGiveUpGame(tr("Select deal"), tr("choose another deal"))) return;
  // The verdict of the number as it is typed, from the table shipped with the game; it holds
  // for the rules the solver decides, which the deal to come may not be played under.
  const bool decidable = !hostkit::solverRefusal(game::Session().rules());
  // Builds the whole label for one number. When the rules can't be decided the table isn't
  // consulted at all; otherwise a number that is neither winnable nor unwinnable reads as not yet
  // decided.
  const auto label = [decidable](int number) {
    QString verdict = tr("not yet decided");
    if (!decidable) {
      verdict = tr("no verdict under these rules");
    } else if (const solver::Verdict v = solver::verdictIn(solver::shippedVerdicts(), number);
               v == solver::Verdict::Winnable) {
      verdict = tr("winnable");
    } else if (v == solver::Verdict::Unwinnable) {
      verdict = tr("unwinnable");
    }
    return tr("Deal number (0 to %1): the same number is the same deal everywhere.\n"
              "Deal %2: %3")
        .arg(hostkit::kDealCount - 1)
        .arg(number)
        .arg(verdict);
  };
  QInputDialog dialog(&window_);
  dialog.setObjectName(QStringLiteral("selectDealDialog"));
  dialog.setWindowTitle(tr("Select deal"));
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(0, hostkit::kDealCount - 1);
  dialog.setIntStep(1);
  // Starts from the deal in play, or from 0 when it has no number.
  dialog.setIntValue(history_.dealNumber().value_or(0));
  // The value was set before the signal below is connected, so the first label has to be written
  // by hand.
  dialog.setLabelText(label(dialog.intValue()));
  // Capturing label and dialog by reference holds because exec below returns before either goes
  // out of scope.
  connect(&dialog, &QInputDialog::intValueChanged, &dialog,
          [&dialog, &label](int number) { dialog.setLabelText(label(number)); });
  if (dialog.exec() == QDialog::Accepted) window_.dealNumbered(dialog.intValue());
}

void HistoryControls::showWin() {
  // This runs from a queued call, so the game may no longer be won by then; a win dialog still
  // open also stops a second one.
  if (!history_.isWon() || window_.findChild<WinDialog*>() != nullptr) return;
  // Not modal to the application: the cascade goes on behind it.
  auto* dialog = new WinDialog(history_, &window_);
  // open returns at once, so the dialog lives on the heap and deletes itself when closed, which
  // also lets the next win find none open.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, &window_, &MainWindow::deal);
  dialog->open();
}

void HistoryControls::showStatistics() {
  StatisticsDialog dialog(history_, &window_);
  dialog.exec();
}

}  // namespace kestrance::desktop
