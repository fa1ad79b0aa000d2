// SPDX-License-Identifier: MIT
// Game > Deal winnable, Help > Hint and the auto-finish in the real window.
#include "desktop/solver_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "desktop/desktop_host_services.h"
#include "desktop/game_component.h"
#include "desktop/game_history.h"
#include "desktop/hint_words.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "desktop/win_dialog.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/deals.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/notation.h"
#include "kestrance/solver/solver.h"
#include "kestrance/solver/verdict_table.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

class SolverActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::clearSettings();
    window = std::make_unique<MainWindow>(makeGamePlayComponent());
    window->hostServices().fixTimeOfDay(1.0f);  // numbered deal 1, which can be won
    window->start();
    ASSERT_TRUE(testing::exposedAndSettled(*window));
  }
  QAction* action(const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
  }
  [[nodiscard]] std::string status() const {
    return window->statusBar()->currentMessage().toStdString();
  }
  // Waits until the search the window started has answered.
  bool answered() {
    return testing::waitFor([&] { return status().rfind("Looking for", 0) != 0; }, 30000);
  }
  int visibleMarks() {
    int n = 0;
    for (QFrame* frame : window->table().findChildren<QFrame*>()) n += frame->isVisible() ? 1 : 0;
    return n;
  }

  // Plays the solver's line from the deal until the stock and the waste are empty and every card
  // is face up: the position then, and how many of the line's steps it took.
  struct LinePlayed {
    solver::Result line;
    solver::Position position;
    std::size_t played = 0;
  };
  LinePlayed playUntilEveryCardIsFaceUp() {
    LinePlayed at{solver::solve(solver::positionOf(game.board())),
                  solver::positionOf(game.board())};
    solver::Position& p = at.position;
    while (p.stock.size() + p.waste.size() > 0 || p.faceDown != std::array<int, 7>{}) {
      const solver::Step& step = at.line.steps.at(at.played++);
      EXPECT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, step)),
                automation::kSuccess);
      EXPECT_TRUE(solver::applyStep(p, step));
    }
    return at;
  }

  std::unique_ptr<MainWindow> window;
  game::Session game;
};

// The deal comes from the shipped table at once, with no search, and a random one each time.
TEST_F(SolverActionsTest, DealWinnableDealsAWinnableDealOfTheShippedTableAtOnce) {
  ASSERT_NE(action("actionDealWinnable"), nullptr);
  std::vector<int> dealt;
  for (int i = 0; i < 2; ++i) {
    action("actionDealWinnable")->trigger();
    const QRegularExpressionMatch m =
        QRegularExpression(
            QStringLiteral("^Deal (\\d+) is winnable: proven by the census of numbered deals$"))
            .match(window->statusBar()->currentMessage());
    ASSERT_TRUE(m.hasMatch()) << status();
    const int deal = m.captured(1).toInt();
    EXPECT_EQ(solver::verdictIn(solver::shippedVerdicts(), deal), solver::Verdict::Winnable);
    EXPECT_EQ(solver::positionOf(game.board()), solver::dealtPosition(solver::numberedDeck(deal)));
    dealt.push_back(deal);
  }
  // Two of tens of thousands of winnable deals: the same one twice is a fault, not chance.
  EXPECT_NE(dealt[0], dealt[1]);
}

TEST_F(SolverActionsTest, DealWinnableSearchesWhenTheTableHoldsNoWinnableDeal) {
  static const auto none = solver::packVerdicts({{1, solver::Verdict::Unwinnable}});
  window->findChild<SolverActions*>()->useVerdicts(none);
  action("actionDealWinnable")->trigger();
  EXPECT_EQ(status(), "Looking for a winnable deal...");
  ASSERT_TRUE(answered());
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^Deal (\\d+) is winnable: the solver found a winning "
                                        "line of \\d+ moves in [0-9.]+ ms$"))
          .match(window->statusBar()->currentMessage());
  ASSERT_TRUE(m.hasMatch()) << status();
  const int deal = m.captured(1).toInt();
  const solver::Position dealt = solver::dealtPosition(solver::numberedDeck(deal));
  EXPECT_EQ(solver::positionOf(game.board()), dealt);
  EXPECT_EQ(solver::solve(dealt).verdict, solver::Verdict::Winnable);
}

// Select deal... names the table's verdict of each number as it is typed, and deals the last.
TEST_F(SolverActionsTest, SelectDealShowsTheVerdictOfTheNumberTyped) {
  const auto table = solver::shippedVerdicts();
  const auto words = [&](int deal) {
    switch (solver::verdictIn(table, deal)) {
      case solver::Verdict::Winnable:
        return std::string("winnable");
      case solver::Verdict::Unwinnable:
        return std::string("unwinnable");
      case solver::Verdict::Undecided:
        break;
    }
    return std::string("not yet decided");
  };
  // One number of each verdict the table holds (it may decide every deal, or not yet all).
  std::vector<int> typed;
  for (const solver::Verdict wanted :
       {solver::Verdict::Winnable, solver::Verdict::Unwinnable, solver::Verdict::Undecided}) {
    for (int deal = 10; deal < solver::kNumberedDeals; ++deal) {
      if (solver::verdictIn(table, deal) == wanted) {
        typed.push_back(deal);
        break;
      }
    }
  }
  ASSERT_GE(typed.size(), 2u);
  std::vector<std::string> shown, expected;
  QTimer::singleShot(0, window.get(), [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QSpinBox*>();
    ASSERT_NE(box, nullptr);
    for (const int deal : typed) {
      box->selectAll();
      QTest::keyClicks(box, QString::number(deal));
      shown.push_back(dialog->labelText().section(QLatin1Char('\n'), 1).toStdString());
      expected.push_back("Deal " + std::to_string(deal) + ": " + words(deal));
    }
    // A number typed digit by digit is named at each digit: "9", then "91".
    box->selectAll();
    QTest::keyClick(box, Qt::Key_9);
    shown.push_back(dialog->labelText().section(QLatin1Char('\n'), 1).toStdString());
    expected.push_back("Deal 9: " + words(9));
    QTest::keyClick(box, Qt::Key_1);
    shown.push_back(dialog->labelText().section(QLatin1Char('\n'), 1).toStdString());
    expected.push_back("Deal 91: " + words(91));
    QTest::keyClick(box, Qt::Key_Return);
  });
  action("actionSelectDeal")->trigger();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(solver::positionOf(game.board()), solver::dealtPosition(solver::numberedDeck(91)));
}

TEST_F(SolverActionsTest, HintFramesTheCardAndTargetOfTheNextWinningMove) {
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_TRUE(answered());
  EXPECT_EQ(status().rfind("Hint: ", 0), 0u) << status();
  EXPECT_GE(visibleMarks(), 1);
  // The hint's move is the first of a winning line: played, the rest still wins.
  const solver::Result line = solver::solve(solver::positionOf(game.board()));
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable);
  const solver::Step& first = line.steps.front();
  const auto aim = std::find_if(line.steps.begin(), line.steps.end(),
                                [](const auto& s) { return s.kind == solver::StepKind::Move; });
  ASSERT_NE(aim, line.steps.end());
  // In card names: the move the line leads to, with the presses on the stock before it.
  EXPECT_NE(status().find(stepWords(game.board(), first).toStdString()), std::string::npos)
      << status();
  EXPECT_NE(status().find(cardWords(static_cast<game::CardId>(aim->card)).toStdString()),
            std::string::npos)
      << status();
  EXPECT_EQ(status().find("draw"), std::string::npos) << status();
}

TEST_F(SolverActionsTest, TheHintGoesFromTheStatusBarOnceItsMoveIsMade) {
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_TRUE(answered());
  ASSERT_EQ(status().rfind("Hint: ", 0), 0u) << status();
  const solver::Position start = solver::positionOf(game.board());
  const solver::Result line = solver::solve(start);
  ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(start, line.steps.front())),
            automation::kSuccess);
  EXPECT_EQ(status(), "");
}

// The winning move brings "You won" with the game's figures; an undo of it takes "Won!" from the
// status bar, and New game deals the next game.
TEST_F(SolverActionsTest, AWinEndsWithYouWonAndNewGameDealsTheNext) {
  action("actionAutoFinish")->setChecked(false);  // every move is the test's own
  const solver::Position start = solver::positionOf(game.board());
  const solver::Result line = solver::solve(start);
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable);
  solver::Position p = start;
  for (const solver::Step& step : line.steps) {
    ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, step)),
              automation::kSuccess);
    ASSERT_TRUE(solver::applyStep(p, step));
  }
  const auto dialog = [&] { return window->findChild<WinDialog*>(); };
  ASSERT_TRUE(testing::waitFor([&] { return dialog() != nullptr && dialog()->isVisible(); }));
  const QString figures = dialog()->findChild<QLabel*>(QStringLiteral("winFigures"))->text();
  EXPECT_TRUE(figures.contains(QStringLiteral("You won"))) << figures.toStdString();
  EXPECT_TRUE(figures.contains(
      QStringLiteral("<td>Moves</td><td align=right>&nbsp;&nbsp;%1<").arg(line.steps.size())))
      << figures.toStdString();
  EXPECT_TRUE(figures.contains(QStringLiteral("1 of 1"))) << figures.toStdString();
  const auto gameStatus = [&] {
    return window->findChild<QLabel*>(QStringLiteral("gameStatus"))->text().toStdString();
  };
  EXPECT_NE(gameStatus().find("Won!"), std::string::npos) << gameStatus();

  dialog()->reject();  // Close: the table stays as it is
  action("actionUndo")->trigger();
  EXPECT_EQ(gameStatus().find("Won!"), std::string::npos) << gameStatus();
  action("actionRedo")->trigger();
  EXPECT_NE(gameStatus().find("Won!"), std::string::npos) << gameStatus();
  ASSERT_TRUE(testing::waitFor([&] { return dialog() != nullptr && dialog()->isVisible(); }));
  EXPECT_EQ(window->history()->statistics().won, 1) << "a win redone is counted once";
  dialog()->findChild<QPushButton*>(QStringLiteral("winNewGame"))->click();
  EXPECT_EQ(window->history()->moveCount(), 0u);
  EXPECT_FALSE(window->history()->isWon());
}

// A block's frame runs down its whole length, not across the cards that lie on its first card.
TEST_F(SolverActionsTest, TheHintFramesAWholeBlock) {
  action("actionAutoFinish")->setChecked(false);
  const solver::Result line = solver::solve(solver::positionOf(game.board()));
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable);
  solver::Position p = solver::positionOf(game.board());
  std::size_t next = 0;
  const auto isBlock = [&](const solver::Step& step) {
    return step.kind == solver::StepKind::Move && step.from >= game::kFirstColumn &&
           step.from <= game::kLastColumn &&
           game::topOf(game.board(), static_cast<std::int16_t>(step.from)) != step.card;
  };
  while (next < line.steps.size() && !isBlock(line.steps[next])) {
    ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, line.steps[next])),
              automation::kSuccess);
    ASSERT_TRUE(solver::applyStep(p, line.steps[next++]));
  }
  ASSERT_LT(next, line.steps.size()) << "the line moves no block";
  const solver::Step& step = line.steps[next];
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_TRUE(answered());
  ASSERT_EQ(status().rfind(
                "Hint: Move " + cardWords(static_cast<game::CardId>(step.card)).toStdString(), 0),
            0u)
      << status();
  const game::Place first = game.board().placeOf(static_cast<std::int16_t>(step.card));
  const game::Place last =
      game.board().placeOf(game::topOf(game.board(), static_cast<std::int16_t>(step.from)));
  const double zoom = window->table().zoom();
  bool framed = false;
  for (const QFrame* frame : window->table().findChildren<QFrame*>()) {
    if (!frame->isVisible() || frame->objectName() == QStringLiteral("keyboardFocusFrame"))
      continue;
    if (frame->geometry().contains(
            QPoint(static_cast<int>(first.x * zoom) + 5, static_cast<int>(first.y * zoom) + 5))) {
      framed = true;
      EXPECT_GE(frame->geometry().bottom(), static_cast<int>((last.y + cards::kCardHeight) * zoom));
    }
  }
  EXPECT_TRUE(framed);
}

TEST_F(SolverActionsTest, HintSaysSoWhenNoWinningLineRemains) {
  window->dealDeck(solver::numberedDeck(9));  // no ace and no two within reach
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_TRUE(answered());
  EXPECT_EQ(status().rfind("No winning line remains from here; a legal move: ", 0), 0u) << status();
  const game::MoveList legal = game::legalMoves(game.board());
  ASSERT_FALSE(legal.empty());
  const bool offered = std::any_of(legal.begin(), legal.end(), [&](const game::Move& m) {
    return status().ends_with(moveWords(game.board(), m).toStdString());
  });
  EXPECT_TRUE(offered) << status();
  EXPECT_EQ(visibleMarks(), 0);
}

TEST_F(SolverActionsTest, TheWindowAnswersWhileTheHintIsSought) {
  // Deal 27 stays undecided even at the full state limit, so the search takes its whole second
  // and the timer below always runs first.
  window->dealDeck(solver::numberedDeck(27));
  QTest::keyClick(window.get(), Qt::Key_H);
  // Solving on this thread would have answered before keyClick returned.
  EXPECT_EQ(status(), "Looking for a hint...");
  std::string seenByTimer;
  QTimer::singleShot(0, window.get(), [&] { seenByTimer = status(); });
  ASSERT_TRUE(testing::waitFor([&] { return !seenByTimer.empty(); }));
  EXPECT_EQ(seenByTimer, "Looking for a hint...");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status().rfind("The solver found no winning line in a second; none may remain; a legal "
                           "move: ",
                           0),
            0u)
      << status();
}

TEST_F(SolverActionsTest, AHintFoundAfterAMoveIsDropped) {
  const solver::Position start = solver::positionOf(game.board());
  const solver::Result line = solver::solve(start);
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable);
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_EQ(status(), "Looking for a hint...");
  ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(start, line.steps.front())),
            automation::kSuccess);
  ASSERT_TRUE(answered());
  EXPECT_EQ(status(), "Hint dropped: the game moved on; press H again");
  EXPECT_EQ(visibleMarks(), 0);
}

TEST_F(SolverActionsTest, ClosingTheWindowWhileSearchesRunWaitsForTheirWorkers) {
  static const auto none = solver::packVerdicts({});  // so that Deal winnable searches
  window->findChild<SolverActions*>()->useVerdicts(none);
  action("actionDealWinnable")->trigger();
  QTest::keyClick(window.get(), Qt::Key_H);
  ASSERT_EQ(status(), "Looking for a hint...");
  // A worker outliving the window shows as a crash, or as a use after free in the asan build.
  window.reset();
}

TEST_F(SolverActionsTest, AutoFinishPlaysTheRestOnceEveryCardIsFaceUp) {
  const solver::Position start = solver::positionOf(game.board());
  const solver::Result line = solver::solve(start);
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable);
  // Play the line until nothing is face down and the stock is empty; the window does the rest.
  solver::Position p = start;
  std::size_t played = 0;
  const auto allUp = [](const solver::Position& q) {
    for (int d : q.faceDown) {
      if (d > 0) return false;
    }
    return q.stock.empty();
  };
  while (!allUp(p)) {
    const solver::Step& step = line.steps.at(played++);
    ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, step)),
              automation::kSuccess);
    ASSERT_TRUE(solver::applyStep(p, step));
  }
  ASSERT_LT(played, line.steps.size()) << "the line ends as the last card turns";
  EXPECT_TRUE(testing::waitFor([&] { return game::foundationsComplete(game.board()); }, 20000));
  EXPECT_TRUE(testing::waitFor([&] { return window->table().isWinDisplayPlaying(); }));
}

// Under rules the solver does not decide (here two redeals), the auto-finish waits for the waste
// to be empty too, and then sends the cards home without a search.
TEST_F(SolverActionsTest, AutoFinishUnderRulesTheSolverDoesNotDecideFinishesWithoutASearch) {
  const auto allUp = [](const solver::Position& q) {
    return q.stock.empty() && q.faceDown == std::array<int, 7>{};
  };
  // A deal whose winning line turns the waste back at most twice.
  std::optional<int> deal;
  solver::Result line;
  for (int n = 1; n <= 60 && !deal; ++n) {
    line = solver::solve(solver::dealtPosition(solver::numberedDeck(n)));
    const auto recycles = std::count_if(line.steps.begin(), line.steps.end(), [](const auto& s) {
      return s.kind == solver::StepKind::Recycle;
    });
    if (line.verdict == solver::Verdict::Winnable && recycles <= 2) deal = n;
  }
  ASSERT_TRUE(deal);
  ASSERT_EQ(game.setRules({1, 2, game::Scoring::Standard, false}), automation::kSuccess);
  window->dealNumbered(*deal);
  ASSERT_EQ(game.board().rules.redeals, 2);
  const solver::Position start = solver::positionOf(game.board());
  solver::Position p = start;
  std::size_t played = 0;
  while (!(allUp(p) && p.waste.empty())) {
    if (allUp(p)) {
      // The stock is empty and every card is face up, but the waste holds cards: it waits.
      QTest::qWait(400);
      ASSERT_EQ(solver::positionOf(game.board()), p) << "the auto-finish did not wait";
    }
    const solver::Step& step = line.steps.at(played++);
    ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, step)),
              automation::kSuccess)
        << "step " << played << " of the line is not legal under two redeals";
    ASSERT_TRUE(solver::applyStep(p, step));
  }
  EXPECT_TRUE(testing::waitFor([&] { return game::foundationsComplete(game.board()); }, 20000));
  EXPECT_LT(played, line.steps.size()) << "the window finished the game, not the line";
}

TEST_F(SolverActionsTest, AutoFinishCanBeTurnedOff) {
  action("actionAutoFinish")->setChecked(false);
  const solver::Position p = playUntilEveryCardIsFaceUp().position;
  QTest::qWait(600);
  EXPECT_EQ(solver::positionOf(game.board()), p);  // nothing moved by itself
}

// An undo makes earlier moves again; the finish hears only moves being made, so it never plays
// an undone move over again.
TEST_F(SolverActionsTest, AnUndoToAPositionWithEveryCardFaceUpStaysUndone) {
  action("actionAutoFinish")->setChecked(false);
  const LinePlayed at = playUntilEveryCardIsFaceUp();
  const solver::Position& p = at.position;
  const solver::Step& next = at.line.steps.at(at.played);
  ASSERT_EQ(game.perform(window->table().hdc(), solver::gameMoveOf(p, next)), automation::kSuccess);
  action("actionAutoFinish")->setChecked(true);
  action("actionUndo")->trigger();
  ASSERT_EQ(solver::positionOf(game.board()), p);
  QTest::qWait(600);
  EXPECT_EQ(solver::positionOf(game.board()), p);  // nothing played by itself
}

}  // namespace
}  // namespace kestrance::desktop
