// SPDX-License-Identifier: MIT
// Options > the rules on the real game: a choice deals a new game under it (asking first when a
// game is in progress), is remembered for the next start, shows its score in the status bar and
// keeps its own statistics; draw three's fan as the window shows it; the solver's actions refuse
// rules the solver does not decide.
#include "desktop/rules_menu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/session.h"
#include "window_driver.h"

namespace kestrance::desktop::testing {
namespace {

// Answers the next question box with the given answer, noting its text.
class AnswerNext {
 public:
  explicit AnswerNext(QMessageBox::StandardButton answer) {
    QObject::connect(&look_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !text.empty()) return;
      text = box->text().toStdString();
      box->button(answer)->click();
    });
    look_.start(5);
  }
  std::string text;

 private:
  QTimer look_;
};

class RulesMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    ASSERT_TRUE(data_.isValid());
    open();
  }
  void open() {
    window_.reset();
    WindowOptions options;
    options.screenWidth = 900;
    options.dealNumber = 4321;
    options.dataFolder = folder();
    window_ = std::make_unique<MainWindow>(makeGamePlayComponent(), options);
    window_->start();
    ASSERT_TRUE(exposedAndSettled(*window_));
  }
  [[nodiscard]] std::filesystem::path folder() const { return data_.path().toStdString(); }
  [[nodiscard]] QAction* action(const char* name) const {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
  }
  [[nodiscard]] const game::Board& board() const { return game_.board(); }
  [[nodiscard]] std::string gameStatus() const {
    return window_->findChild<QLabel*>(QStringLiteral("gameStatus"))->text().toStdString();
  }
  void clickStock() {
    const WindowDriver driver(*window_);
    const game::Place place = board().placeOf(game::topOf(board(), game::kStock));
    driver.click(driver.onCard({place.x, place.y}));
  }

  QTemporaryDir data_;
  std::unique_ptr<MainWindow> window_;
  game::Session game_;
};

TEST_F(RulesMenuTest, DrawThreeDealsANewGameFannedAndIsRememberedForTheNextStart) {
  ASSERT_NE(action("actionDrawThree"), nullptr);
  action("actionDrawThree")->trigger();  // no move made yet: nothing to ask
  EXPECT_EQ(board().rules.drawCount, 3);
  EXPECT_EQ(game_.rules().drawCount, 3);
  EXPECT_TRUE(action("actionDrawThree")->isChecked());
  clickStock();
  ASSERT_EQ(board().PileCount(game::kWaste), 3);
  const auto& model = window_->game().cardEngine()->model();
  const game::Place spot = board().placeOf(game::slotSymbolOf(game::kWaste));
  for (std::int16_t n = 1; n <= 3; ++n) {
    const auto& shown = model.state(static_cast<cards::CardId>(board().Piles(game::kWaste, n)));
    EXPECT_EQ(shown.place.x, spot.x + game::kWasteFanStep * (n - 1));
  }
  // For the eye, in the tests' output: the fan as the window paints it, once the cards have slid
  // there.
  QTest::qWait(1000);
  EXPECT_TRUE(window_->grab().save(QStringLiteral("draw-three-waste.png")));

  // The game is kept under its rules, and the next start chooses them again.
  open();
  EXPECT_EQ(game_.rules().drawCount, 3);
  EXPECT_TRUE(action("actionDrawThree")->isChecked());
}

TEST_F(RulesMenuTest, AChangeAsksBeforeItGivesUpAGameInProgress) {
  clickStock();
  ASSERT_TRUE(window_->history()->inProgress());
  {
    const AnswerNext no(QMessageBox::No);
    action("actionScoringStandard")->trigger();
    EXPECT_EQ(no.text.rfind("Give up this game and deal a new one under the new rules?", 0), 0u)
        << no.text;
  }
  EXPECT_EQ(board().rules.scoring, game::Scoring::None) << "No keeps the game";
  EXPECT_TRUE(action("actionScoringNone")->isChecked()) << "and shows its rules";
  EXPECT_EQ(window_->history()->moveCount(), 1u);
  {
    const AnswerNext yes(QMessageBox::Yes);
    action("actionScoringStandard")->trigger();
  }
  EXPECT_EQ(board().rules.scoring, game::Scoring::Standard);
  EXPECT_EQ(window_->history()->moveCount(), 0u);
  EXPECT_NE(gameStatus().find("Score: 0"), std::string::npos) << gameStatus();
  // The game given up counts in the default rules' record; the new one keeps its own.
  EXPECT_EQ(window_->history()->statistics().played, 0);
  EXPECT_EQ(window_->history()->statisticsFile().filename(), "statistics-draw1-standard.json");
  EXPECT_TRUE(std::filesystem::exists(folder() / "statistics.json"));
}

TEST_F(RulesMenuTest, VegasShowsTheDealsCostAndTheBank) {
  action("actionScoringVegas")->trigger();
  EXPECT_EQ(board().score, -52);
  EXPECT_NE(gameStatus().find("Score: -52"), std::string::npos) << gameStatus();
  EXPECT_NE(gameStatus().find("Bank: 0"), std::string::npos) << gameStatus();
  clickStock();
  // A new deal gives the game up; its score goes into the bank.
  {
    const AnswerNext yes(QMessageBox::Yes);
    window_->dealAfterAsking();
  }
  EXPECT_EQ(window_->history()->statistics().bank, -52);
}

TEST_F(RulesMenuTest, TheSolversActionsRefuseRulesTheSolverDoesNotDecide) {
  action("actionRedealsNone")->trigger();
  action("actionHint")->trigger();
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(),
            "No hint: the solver decides games with unlimited redeals only, not games with no "
            "redeal (draw one, no redeal)");
  action("actionDealWinnable")->trigger();
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString().rfind(
                "Deal winnable is not offered: ", 0),
            0u);
}

}  // namespace
}  // namespace kestrance::desktop::testing
