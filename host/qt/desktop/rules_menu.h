// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include "kestrance/game/game_rules.h"

class QAction;
class QActionGroup;
class QMenu;

namespace kestrance::game {
class Session;
}

namespace kestrance::desktop {

class MainWindow;

// Options > Draw one / Draw three, Redeals, Scoring and Turn cards automatically: the rules of
// the next deals, remembered between runs. A change gives up a game in progress only once the
// player says so (as F2 does), and deals a new game under the new rules; on No the menu shows the
// rules as they were. A resumed game keeps the rules it was saved under.
class RulesMenu final : public QObject {
  Q_OBJECT

 public:
  // Chooses the remembered rules for the session's next deal.
  RulesMenu(MainWindow& window, game::Session& session, QMenu& optionsMenu);

  [[nodiscard]] const game::Rules& chosen() const noexcept { return chosen_; }
  // Chooses these rules as the menu would, asking first when a game is in progress.
  void choose(const game::Rules& rules);

 private:
  void show();

  MainWindow& window_;
  game::Session& session_;
  game::Rules chosen_;
  QAction* drawOne_;
  QAction* drawThree_;
  QAction* unlimited_;
  QAction* twoRedeals_;
  QAction* noRedeal_;
  QAction* noScore_;
  QAction* standard_;
  QAction* vegas_;
  QAction* turnAutomatically_;
};

// The rules remembered in the user's settings (the default rules when none are).
[[nodiscard]] game::Rules rememberedRules();
void rememberRules(const game::Rules& rules);

}  // namespace kestrance::desktop
