// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "desktop/game_component.h"
#include "desktop/zoom.h"
#include "kestrance/game/deal_order.h"

class QAction;
class QActionGroup;

namespace kestrance::platform {
class HostServices;
}

namespace kestrance::desktop {

class ChangedTableRepaint;
class DeckMenu;
class DesktopHostServices;
class GameHistory;
class TableWidget;

struct WindowOptions {
  // Lay the table out for a screen this many logical pixels wide instead of the real one, and
  // open a window of that width: for a window smaller than the screen.
  std::optional<int> screenWidth;
  // Look for card decks in these data folders instead of the user's and the system's.
  std::optional<QStringList> deckFolders{};
  // Start with this numbered deal instead of resuming the game kept at the last quit.
  std::optional<int> dealNumber{};
  // Where the game in progress and the statistics are kept; the user's data folder when empty.
  std::optional<std::filesystem::path> dataFolder{};
};

// The game's form: the menu (Game, View, Options, Help), the table and a status bar that shows
// what went wrong. It installs the host services for the process while it lives.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(std::unique_ptr<GameComponent> game, WindowOptions options = {},
             QWidget* parent = nullptr);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window where it was last (maximized the first time), then InitializeGame and a deal.
  void start();
  // A new game at the zoom chosen last (Game > Deal): a numbered deal drawn at random (from the
  // fixed time of day, when one is set), or mnuDeal_Click for a component without a session.
  void deal();
  // The same with the deck in the given order, unshuffled.
  void dealDeck(const game::DeckOrder& deck);
  // A new game: numbered deal N.
  void dealNumbered(int number);
  // Game > Deal and F2: asks first when a game with moves is in progress.
  void dealAfterAsking();
  // Whether the game on the table may be replaced: yes when no game with a move made is in
  // progress, else the player's answer to "Give up this game and <replacement>?", in a box titled
  // title. Every action that replaces a game asks here first and does nothing on No.
  [[nodiscard]] bool mayGiveUpGame(const QString& title, const QString& replacement);
  // Reports a failed call in the status bar and on standard error.
  void checkCall(std::string_view method, Status status) { check(method, status); }
  // nullptr for a component without a session.
  [[nodiscard]] GameHistory* history() noexcept { return history_; }

  [[nodiscard]] TableWidget& table() noexcept { return *table_; }
  [[nodiscard]] GameComponent& game() noexcept { return *game_; }
  [[nodiscard]] DesktopHostServices& hostServices() noexcept { return *services_; }
  [[nodiscard]] ZoomChoice zoomChoice() const noexcept { return zoomChoice_; }
  [[nodiscard]] DeckMenu& decks() noexcept { return *decks_; }
  // The width of the screen that shows the window, in logical pixels, or the one given instead.
  [[nodiscard]] int screenWidth() const;
  // The width the table is laid out across, in logical pixels: the table's own (the window's
  // width), or the screen width given instead.
  [[nodiscard]] int layoutWidth() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void layOutAgain();
  void chooseZoom(ZoomChoice choice);
  // The smallest table the window may shrink to: the table's room at 100%.
  void keepRoomForTheTable();
  void check(std::string_view method, Status status);
  void reportFailure(const QString& message);
  [[nodiscard]] double zoomForDeal() const;

  std::unique_ptr<GameComponent> game_;
  WindowOptions options_;
  TableWidget* table_;
  std::shared_ptr<DesktopHostServices> services_;
  std::shared_ptr<platform::HostServices> previousServices_;
  ZoomChoice zoomChoice_;
  DeckMenu* decks_ = nullptr;
  GameHistory* history_ = nullptr;
  std::unique_ptr<ChangedTableRepaint> replayRepaint_;
  QTimer relayout_;  // a resize lays the table out again once the size settles
};

}  // namespace kestrance::desktop
