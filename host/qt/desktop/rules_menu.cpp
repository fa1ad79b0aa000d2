// SPDX-License-Identifier: MIT
#include "desktop/rules_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include "desktop/main_window.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

namespace {

// Keeps one set of rules in step between the user's settings, the session and the check marks of
// the options menu. A click changes one field in a copy of the chosen rules and hands it to
// choose(), which either puts the marks back or stores the rules, passes them to the session and
// deals. The marks are set from chosen_, so they show the rules in force rather than the last
// click.
const char* const kDrawKey = "rules/draw";
const char* const kRedealsKey = "rules/redeals";
const char* const kScoringKey = "rules/scoring";
const char* const kTurningKey = "rules/turnAutomatically";

}  // namespace

game::Rules rememberedRules() {
  const QSettings settings;
  game::Rules rules;
  rules.drawCount = static_cast<std::int16_t>(settings.value(kDrawKey, 1).toInt());
  rules.redeals = static_cast<std::int16_t>(
      settings.value(kRedealsKey, game::Rules::kUnlimitedRedeals).toInt());
  // The comparison is exact and case-sensitive: any text other than the two words below reads as
  // no scoring.
  const QString scoring = settings.value(kScoringKey, QStringLiteral("none")).toString();
  rules.scoring = scoring == QLatin1String("vegas")      ? game::Scoring::Vegas
                  : scoring == QLatin1String("standard") ? game::Scoring::Standard
                                                         : game::Scoring::None;
  rules.turnAutomatically = settings.value(kTurningKey, false).toBool();
  // Settings edited by hand into rules no player can choose are the default's.
  return game::isPlayable(rules) ? rules : game::Rules{};
}

// Writes the very words rememberedRules() compares with; a word changed on one side alone would
// bring the scoring back as None at the next start.
void rememberRules(const game::Rules& rules) {
  QSettings settings;
  settings.setValue(kDrawKey, rules.drawCount);
  settings.setValue(kRedealsKey, rules.redeals);
  settings.setValue(kScoringKey, rules.scoring == game::Scoring::Vegas      ? "vegas"
                                 : rules.scoring == game::Scoring::Standard ? "standard"
                                                                            : "none");
  settings.setValue(kTurningKey, rules.turnAutomatically);
}

RulesMenu::RulesMenu(MainWindow& window, game::Session& session, QMenu& optionsMenu)
    : QObject(&window), window_(window), session_(session), chosen_(rememberedRules()) {
  (void)session_.setRules(chosen_);
  optionsMenu.addSeparator();
  const auto item = [&](QMenu& menu, QActionGroup* group, const QString& text, const char* name,
                        auto change) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    if (group != nullptr) group->addAction(action);
    // Listens to triggered, not toggled: setChecked() in show() emits only toggled, so refreshing
    // the marks never leads back into choose(). The change is captured by value because the click
    // comes long after this constructor has returned.
    connect(action, &QAction::triggered, this, [this, change] {
      // Edits a copy, so chosen_ still holds the old rules if the player says no.
      game::Rules rules = chosen_;
      change(rules);
      choose(rules);
    });
    return action;
  };
  // An action group is exclusive by default: checking one of its items unchecks the others.
  auto* draw = new QActionGroup(this);
  drawOne_ = item(optionsMenu, draw, tr("Draw &one"), "actionDrawOne",
                  [](game::Rules& r) { r.drawCount = 1; });
  drawThree_ = item(optionsMenu, draw, tr("Draw t&hree"), "actionDrawThree",
                    [](game::Rules& r) { r.drawCount = 3; });
  QMenu* redeals = optionsMenu.addMenu(tr("&Redeals"));
  auto* redealGroup = new QActionGroup(this);
  unlimited_ = item(*redeals, redealGroup, tr("&Unlimited"), "actionRedealsUnlimited",
                    [](game::Rules& r) { r.redeals = game::Rules::kUnlimitedRedeals; });
  twoRedeals_ = item(*redeals, redealGroup, tr("&Two (three passes)"), "actionRedealsTwo",
                     [](game::Rules& r) { r.redeals = 2; });
  noRedeal_ = item(*redeals, redealGroup, tr("&None (one pass)"), "actionRedealsNone",
                   [](game::Rules& r) { r.redeals = 0; });
  QMenu* scoring = optionsMenu.addMenu(tr("S&coring"));
  auto* scoringGroup = new QActionGroup(this);
  noScore_ = item(*scoring, scoringGroup, tr("&None"), "actionScoringNone",
                  [](game::Rules& r) { r.scoring = game::Scoring::None; });
  standard_ = item(*scoring, scoringGroup, tr("&Standard"), "actionScoringStandard",
                   [](game::Rules& r) { r.scoring = game::Scoring::Standard; });
  vegas_ = item(*scoring, scoringGroup, tr("&Vegas"), "actionScoringVegas",
                [](game::Rules& r) { r.scoring = game::Scoring::Vegas; });
  // Stands alone, so it has no group. Qt flips the check before it emits triggered, and
  // isChecked() therefore gives the new value here.
  turnAutomatically_ =
      item(optionsMenu, nullptr, tr("&Turn cards automatically"), "actionTurnAutomatically",
           [this](game::Rules& r) { r.turnAutomatically = turnAutomatically_->isChecked(); });
  // Comes last, as show() uses every action pointer set above.
  show();
}

void RulesMenu::choose(const game::Rules& rules) {
  // Equality is tested first, so picking the rules already in force neither asks nor deals.
  if (rules == chosen_ ||
      !window_.mayGiveUpGame(tr("New rules"), tr("deal a new one under the new rules"))) {
    // Qt has already moved the mark to the clicked item; this moves it back to match chosen_.
    show();
    return;
  }
  chosen_ = rules;
  rememberRules(chosen_);
  // The session must have the new rules before the deal below, which is to be played under them.
  window_.checkCall("setRules", session_.setRules(chosen_));
  show();
  window_.deal();
  window_.statusBar()->showMessage(
      tr("A new deal: %1").arg(QString::fromStdString(game::rulesText(chosen_))));
}

void RulesMenu::show() {
  drawOne_->setChecked(chosen_.drawCount == 1);
  drawThree_->setChecked(chosen_.drawCount == 3);
  unlimited_->setChecked(chosen_.redeals == game::Rules::kUnlimitedRedeals);
  twoRedeals_->setChecked(chosen_.redeals == 2);
  noRedeal_->setChecked(chosen_.redeals == 0);
  noScore_->setChecked(chosen_.scoring == game::Scoring::None);
  standard_->setChecked(chosen_.scoring == game::Scoring::Standard);
  vegas_->setChecked(chosen_.scoring == game::Scoring::Vegas);
  turnAutomatically_->setChecked(chosen_.turnAutomatically);
}

}  // namespace kestrance::desktop
