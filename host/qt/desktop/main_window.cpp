#include "desktop/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "desktop/call_failure.h"
#include "desktop/deck_menu.h"
#include "desktop/desktop_host_services.h"
#include "desktop/solver_actions.h"
#include "desktop/table_widget.h"
#include "desktop/window_settings.h"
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
  buildMenus();
  connect(table_, &TableWidget::callFailed, this, &MainWindow::reportFailure);

  // The game lays the table out across the screen; at zoom z it is drawn z times larger, so it
  // is told of a screen z times narrower.
  services_ = std::make_shared<DesktopHostServices>(
      [this] { return screenWidth() / table_->zoom(); }, this);
  previousServices_ = platform::installHostServices(services_);
  // Once a failure can be reported.
  decks_->useRemembered();
}

MainWindow::~MainWindow() {
  // The table calls into the game, so it goes before the game does.
  delete table_;
  auto current = platform::installHostServices(previousServices_);
  // Services that a later window installed stay.
  if (current != services_) platform::installHostServices(std::move(current));
}

int MainWindow::screenWidth() const {
  if (options_.screenWidth) return *options_.screenWidth;
  return screen()->geometry().width();
}

void MainWindow::buildMenus() {
  QMenu* gameMenu = menuBar()->addMenu(tr("&Game"));
  QAction* dealAction = gameMenu->addAction(tr("&Deal"), this, &MainWindow::deal);
  dealAction->setObjectName(QStringLiteral("actionDeal"));
  dealAction->setShortcut(QKeySequence(Qt::Key_F2));
  gameMenu->addSeparator();
  QAction* exitAction = gameMenu->addAction(tr("E&xit"), this, &QWidget::close);
  exitAction->setObjectName(QStringLiteral("actionExit"));
  exitAction->setShortcut(QKeySequence::Quit);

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
  connect(decks_, &DeckMenu::failed, this, &MainWindow::reportFailure);
  connect(decks_, &DeckMenu::chosen, this,
          [this](const QString& name) { statusBar()->showMessage(tr("Card deck %1").arg(name)); });

  QMenu* optionsMenu = menuBar()->addMenu(tr("&Options"));
  QAction* settingsAction = optionsMenu->addAction(tr("&Settings"), this, [this] {
    check("mnuSettings_Click", game_->mnuSettings_Click(table_->hdc()));
  });
  settingsAction->setObjectName(QStringLiteral("actionSettings"));

  QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
  QAction* instructionsAction = helpMenu->addAction(tr("&Instructions"), this, [this] {
    check("mnuInstructions_Click", game_->mnuInstructions_Click(table_->hdc()));
  });
  instructionsAction->setObjectName(QStringLiteral("actionInstructions"));
  instructionsAction->setShortcut(QKeySequence(Qt::Key_F1));
  new SolverActions(*this, *gameMenu, *optionsMenu, *helpMenu);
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
  deal();
}

double MainWindow::zoomForDeal() const {
  return zoomFactor(zoomChoice_, screenWidth(), table_->height());
}

void MainWindow::deal() {
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  check("mnuDeal_Click", game_->mnuDeal_Click(table_->hdc()));
}

void MainWindow::dealDeck(const game::DeckOrder& deck) {
  table_->stopWinDisplay();
  table_->setZoom(zoomForDeal());
  check("deal", game::Session().deal(table_->hdc(), deck));
}

void MainWindow::chooseZoom(ZoomChoice choice) {
  zoomChoice_ = choice;
  WindowSettings().setZoom(choice);
  statusBar()->showMessage(tr("Zoom %1 from the next deal (F2)").arg(zoomName(choice)));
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
  QMainWindow::closeEvent(event);
}

}  // namespace kestrance::desktop
