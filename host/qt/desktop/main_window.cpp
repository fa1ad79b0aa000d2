// SPDX-License-Identifier: MIT
#include "desktop/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/numbered_deal.h"
#include "desktop/about_box.h"
#include "desktop/call_failure.h"
#include "desktop/card_shortcuts.h"
#include "desktop/card_slide.h"
#include "desktop/changed_table_repaint.h"
#include "desktop/deck_menu.h"
#include "desktop/desktop_host_services.h"
#include "desktop/game_history.h"
#include "desktop/help_dialogs.h"
#include "desktop/history_controls.h"
#include "desktop/rules_menu.h"
#include "desktop/solver_actions.h"
#include "desktop/table_handle.h"
#include "desktop/table_widget.h"
#include "desktop/window_settings.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

MainWindow::MainWindow(std::unique_ptr<GameComponent> game, WindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      game_(std::move(game)),
      options_(std::move(options)),
      table_(new TableWidget(*game_, this)),
      zoomChoice_(WindowSettings().zoom(defaultZoomChoice(screenWidth()))) {
  setWindowTitle(tr("Kestrance Solitaire"));
  setCentralWidget(table_);
  statusBar();
  if (game::Session* session = game_->session()) {
    const std::filesystem::path folder =
        options_.dataFolder
            ? *options_.dataFolder
            : std::filesystem::path(
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    history_ =
        new GameHistory(*session, folder / "statistics.json", folder / "saved-game.json", this);
  }
  if (history_) {
    replayRepaint_ =
        std::make_unique<ChangedTableRepaint>(*game_, [this] { return table_->hdc(); });
    history_->replayOffscreen(
        newTableHandle(), [this] { replayRepaint_->rememberTable(); },
        [this] { replayRepaint_->showChanges(); });
  }
  buildMenus();
  keepRoomForTheTable();
  relayout_.setSingleShot(true);
  relayout_.setInterval(100);
  connect(&relayout_, &QTimer::timeout, this, &MainWindow::layOutAgain);
  connect(table_, &TableWidget::resized, this, [this] {
    if (history_) relayout_.start();
  });
  connect(table_, &TableWidget::callFailed, this, &MainWindow::reportFailure);
  if (history_) connect(history_, &GameHistory::failed, this, &MainWindow::reportFailure);

  // The game lays the table out across the screen; at zoom z it is drawn z times larger, so it
  // is told of a screen z times narrower.
  services_ = std::make_shared<DesktopHostServices>(
      [this] { return layoutWidth() / table_->zoom(); }, this);
  previousServices_ = platform::installHostServices(services_);
  // Once a failure can be reported.
  decks_->useRemembered();
}

MainWindow::~MainWindow() {
  // The table calls into the game, so it goes before the game does; so does the history, which
  // observes the game's session.
  delete table_;
  delete history_;
  auto current = platform::installHostServices(previousServices_);
  // Services that a later window installed stay.
  if (current != services_) platform::installHostServices(std::move(current));
}

int MainWindow::screenWidth() const {
  if (options_.screenWidth) return *options_.screenWidth;
  return screen()->geometry().width();
}

int MainWindow::layoutWidth() const {
  if (options_.screenWidth) return *options_.screenWidth;
  // The window's own width once it is shown; the screen's before (a window not yet laid out).
  return table_->isVisible() && table_->width() > 0 ? table_->width() : screenWidth();
}

void MainWindow::buildMenus() {
  QMenu* gameMenu = menuBar()->addMenu(tr("&Game"));
  QAction* dealAction = gameMenu->addAction(tr("&Deal"), this, &MainWindow::dealAfterAsking);
  dealAction->setObjectName(QStringLiteral("actionDeal"));
  dealAction->setShortcut(QKeySequence(Qt::Key_F2));
  gameMenu->addSeparator();
  QAction* exitAction = gameMenu->addAction(tr("E&xit"), this, &QWidget::close);
  exitAction->setObjectName(QStringLiteral("actionExit"));
  exitAction->setShortcut(QKeySequence::Quit);
  if (history_) new HistoryControls(*this, *history_, *gameMenu);

  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  QMenu* zoomMenu = viewMenu->addMenu(tr("&Zoom"));
  auto* zoomGroup = new QActionGroup(this);
  for (const ZoomChoice choice : kZoomChoices) {
    QAction* action = zoomMenu->addAction(zoomName(choice));
    action->setObjectName(QStringLiteral("actionZoom") + zoomName(choice));
    action->setCheckable(true);
    action->setChecked(choice == zoomChoice_);
    zoomGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, choice] { chooseZoom(choice); });
  }

  decks_ = new DeckMenu(
      *viewMenu, cards::findDecks(options_.deckFolders.value_or(cards::deckDataFolders())),
      [this] { table_->redrawTable(); }, this);
  decks_->watch(*table_);
  connect(decks_, &DeckMenu::failed, this, &MainWindow::reportFailure);
  connect(decks_, &DeckMenu::chosen, this,
          [this](const QString& name) { statusBar()->showMessage(tr("Card deck %1").arg(name)); });

  QMenu* optionsMenu = menuBar()->addMenu(tr("&Options"));
  // The window's own dialogs; the component's mnuSettings_Click and mnuInstructions_Click stay as
  // they are, for the hosts that have no dialogs of their own.
  QAction* settingsAction = optionsMenu->addAction(tr("&Settings..."), this, [this, optionsMenu] {
    SettingsDialog(*optionsMenu, findChild<QMenu*>(QStringLiteral("menuCardDeck")), this).exec();
  });
  settingsAction->setObjectName(QStringLiteral("actionSettings"));

  QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
  QAction* instructionsAction =
      helpMenu->addAction(tr("&Instructions"), this, [this] { InstructionsDialog(this).exec(); });
  instructionsAction->setObjectName(QStringLiteral("actionInstructions"));
  instructionsAction->setShortcut(QKeySequence(Qt::Key_F1));
  if (history_) new CardShortcuts(*this, *history_, *optionsMenu);
  if (game::Session* session = game_->session()) new RulesMenu(*this, *session, *optionsMenu);
  if (history_) new CardSlide(*this, *history_, *optionsMenu);
  new SolverActions(*this, *gameMenu, *optionsMenu, *helpMenu);
  helpMenu->addSeparator();
  QAction* aboutAction = helpMenu->addAction(tr("&About Kestrance Solitaire"), this, [this] {
    const auto& decks = decks_->decks();
    const auto inUse = std::find_if(decks.begin(), decks.end(), [this](const auto& deck) {
      return deck.key == decks_->current();
    });
    showAbout(this, inUse != decks.end() ? *inUse : cards::drawnDeckEntry());
  });
  aboutAction->setObjectName(QStringLiteral("actionAbout"));
}

void MainWindow::start() {
  const QRect room = screen()->availableGeometry();
  if (options_.screenWidth) {
    // As wide as the screen the table is laid out for, and as deep as the table needs.
    const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    const double zoom = zoomFactor(zoomChoice_, *options_.screenWidth, room.height() - chrome);
    const int depth = static_cast<int>(std::ceil(kFitTableHeight * zoom)) + chrome;
    resize(*options_.screenWidth, std::min(room.height(), depth));
    show();
  } else if (const QByteArray saved = WindowSettings().geometry();
             !saved.isEmpty() && restoreGeometry(saved)) {
    show();
  } else {
    // Sized before it is maximized, so the first deal sees the full table even where no window
    // manager maximizes it.
    setGeometry(room);
    showMaximized();
  }
  check("InitializeGame", game_->InitializeGame());
  if (history_ && options_.dealNumber) {
    dealNumbered(*options_.dealNumber);
  } else if (history_ && history_->hasSavedGame()) {
    table_->setZoom(zoomForDeal());
    if (const auto refused = history_->resume(table_->hdc())) {
      reportFailure(*refused);
      deal();
    }
  } else {
    deal();
  }
  // Last, so that the status bar still shows it once the table is up.
  if (history_ && history_->statisticsRefused()) reportFailure(*history_->statisticsRefused());
}

double MainWindow::zoomForDeal() const {
  return zoomFactor(zoomChoice_, layoutWidth(), table_->height());
}

void MainWindow::deal() {
  if (history_) {
    // A fixed time of day stands for the clock the shuffle would read: the tests' way to choose.
    const auto fixed = services_ ? services_->fixedTimeOfDay() : std::nullopt;
    dealNumbered(fixed ? static_cast<int>(*fixed) % hostkit::kDealCount
                       : hostkit::randomDealNumber());
    return;
  }
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  check("mnuDeal_Click", game_->mnuDeal_Click(table_->hdc()));
}

void MainWindow::dealDeck(const game::DeckOrder& deck) {
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  if (history_) {
    check("deal", history_->dealDeck(table_->hdc(), deck));
  } else {
    check("deal", game::Session().deal(table_->hdc(), deck));
  }
}

void MainWindow::dealNumbered(int number) {
  if (!history_) return dealDeck(hostkit::numberedDeal(number));
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  check("deal", history_->deal(table_->hdc(), number));
}

void MainWindow::dealAfterAsking() {
  if (mayGiveUpGame(tr("New deal"), tr("deal a new one"))) deal();
}

bool MainWindow::mayGiveUpGame(const QString& title, const QString& replacement) {
  // No is the default: Enter, pressed by habit, must not throw a game away.
  return !history_ || !history_->inProgress() ||
         QMessageBox::question(
             this, title,
             tr("Give up this game and %1? It counts as a game lost.").arg(replacement),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void MainWindow::layOutAgain() {
  if (!history_ || !history_->isDealt()) return;
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  check("layout", history_->layOutAgain(table_->hdc()));
}

void MainWindow::keepRoomForTheTable() {
  // Narrower than the table at 100%, the game would lay the columns over each other and the stock
  // past the window's edge (Fit never draws below 100%; a larger fixed zoom is the player's
  // choice, and the window does not grow for it). Within the screen.
  const QSize room = screen()->availableGeometry().size();
  const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  table_->setMinimumSize(
      std::min(static_cast<int>(std::ceil(kFitTableWidth)), room.width()),
      std::max(0, std::min(static_cast<int>(std::ceil(kFitTableHeight)), room.height() - chrome)));
}

void MainWindow::chooseZoom(ZoomChoice choice) {
  zoomChoice_ = choice;
  WindowSettings().setZoom(choice);
  if (history_) {
    layOutAgain();
  } else {
    statusBar()->showMessage(tr("Zoom %1 from the next deal (F2)").arg(zoomName(choice)));
  }
}

void MainWindow::check(std::string_view method, Status status) {
  if (const auto message = describeFailure(method, status)) reportFailure(*message);
}

void MainWindow::reportFailure(const QString& message) {
  statusBar()->showMessage(message);
  std::fprintf(stderr, "kestrance-solitaire: %s\n", message.toLocal8Bit().constData());
  // A call that failed part-way through a recycle must not leave the busy pointer behind.
  services_->showDefaultPointer();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A window opened for a given screen width is not the one to come back to.
  if (!options_.screenWidth) WindowSettings().setGeometry(saveGeometry());
  QString error;
  // A full disk must not end the game unseen: the player retries, quits anyway or plays on.
  while (history_ && !history_->saveForLater(&error)) {
    reportFailure(error);
    QMessageBox box(QMessageBox::Warning, tr("The game is not saved"),
                    tr("The game in play could not be saved: %1.").arg(error),
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(
        tr("Retry once there is room, quit without saving (the next start resumes the game as it "
           "was last saved), or keep playing."));
    box.button(QMessageBox::Discard)->setText(tr("&Quit without saving"));
    box.button(QMessageBox::Cancel)->setText(tr("&Keep playing"));
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) break;
    if (answer != QMessageBox::Retry) return event->ignore();
  }
  QMainWindow::closeEvent(event);
}

}  // namespace kestrance::desktop
