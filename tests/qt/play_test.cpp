// SPDX-License-Identifier: MIT
// A person's game in the real window, on the real component and card engine, with real mouse
// events; the deals are replayed from fixed times of day.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <optional>

#include "desktop/desktop_host_services.h"
#include "desktop/game_component.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/deals.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/solver.h"
#include "window_driver.h"

namespace kestrance::desktop {
namespace {

using cards::CardId;
using cards::Point;
using testing::WindowDriver;

// Plays with mouse input and judges the result by the card engine's state. A card's user3 is its
// pile and user4 its position there counted from 1, so a move shows as a change in these two and
// in its place. Piles 1 to 7 are the columns, 8 and 9 the stock and waste, 10 to 13 the
// foundations. Tests that need a particular position search for it with dealUntil, over the same
// times in each run. The message tests reuse the fixture for menu actions that open a modal box.
constexpr int kStock = 8;
constexpr int kWaste = 9;
// A pile's symbol has the id 113 plus the pile's number: 113 + 8 = 121 for the stock, 113 + 9 =
// 122 for the waste. The ace test uses the same sum for the foundations.
constexpr CardId kStockSymbol = 121;
constexpr CardId kWasteSymbol = 122;
// How far below its target a card lies after a drop on a column: onto a card at y 100 it goes to y
// 116.
constexpr int kBlockStep = 16;

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::clearSettings();
    window = std::make_unique<MainWindow>(makeGamePlayComponent());
    // Has to come before start(), which makes the first deal, and the deal depends on the time of
    // day.
    window->hostServices().fixTimeOfDay(kFirstTime);
    window->start();
    ASSERT_TRUE(testing::exposedAndSettled(*window));
    ASSERT_NE(window->game().cardEngine(), nullptr);
    driver.emplace(*window);
  }

  [[nodiscard]] const cards::IdState& state(CardId id) const {
    return window->game().cardEngine()->model().state(id);
  }
  // The card on top of a pile, by the user values the game keeps in the engine; 0 when empty.
  [[nodiscard]] CardId topOf(int pile) const {
    CardId top = 0;
    for (CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id) {
      // The highest user4 in the pile wins, whatever the order of ids; top == 0 lets the first
      // card found in.
      if (state(id).user3 == pile && (top == 0 || state(id).user4 > state(top).user4)) top = id;
    }
    return top;
  }
  [[nodiscard]] int countOf(int pile) const {
    int count = 0;
    for (CardId id = cards::kFirstCard; id <= cards::kLastCard; ++id)
      count += state(id).user3 == pile;
    return count;
  }
  // Deals again from one fixed time of day after another until the table has what is wanted.
  template <class Wanted>
  bool dealUntil(Wanted wanted) {
    // The first try repeats kFirstTime and the last uses 36000 + 399 * 1.25 = 36498.75. It stops
    // at the first match, so variables that the predicate captured by reference still describe
    // that match.
    for (int i = 0; i < 400; ++i) {
      window->hostServices().fixTimeOfDay(kFirstTime + static_cast<float>(i) * 1.25F);
      window->deal();
      if (wanted()) return true;
    }
    return false;
  }
  // The target must be one higher and of the other colour: a black 6 goes on a red 7, but not on a
  // black 7 or a red 6.
  [[nodiscard]] static bool goesOn(CardId card, CardId target) {
    return cards::cardValue(target) == cards::cardValue(card) + 1 &&
           cards::cardColour(target) != cards::cardColour(card);
  }

  static constexpr float kFirstTime = 36000.0F;
  std::unique_ptr<MainWindow> window;
  std::optional<WindowDriver> driver;
};

TEST_F(PlayTest, AClickOnTheStockTurnsItsTopCardFaceUpOntoTheWaste) {
  // The id is kept from before the click, because afterwards topOf(kStock) names another card.
  const CardId top = topOf(kStock);
  ASSERT_NE(top, 0);
  ASSERT_FALSE(state(top).faceUp);
  driver->click(driver->onCard(state(top).place));
  EXPECT_EQ(state(top).user3, kWaste);
  EXPECT_EQ(state(top).user4, 1);
  EXPECT_TRUE(state(top).faceUp);
  EXPECT_EQ(state(top).place, state(kWasteSymbol).place);
  // A new deal leaves 24 cards in the stock, so one click leaves 23.
  EXPECT_EQ(countOf(kStock), 23);
  EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

TEST_F(PlayTest, TwoQuickClicksOnTheStockDealTwoCards) {
  const CardId top = topOf(kStock);
  ASSERT_NE(top, 0);
  // A double-click as Qt delivers it: press, release, the second press as a double-click, release.
  driver->doubleClick(driver->onCard(state(top).place));
  // 24 - 2 = 22: the second press, though it arrives as a double-click event, must deal a card
  // like the first.
  EXPECT_EQ(countOf(kStock), 22);
  EXPECT_EQ(countOf(kWaste), 2);
  EXPECT_EQ(state(top).user3, kWaste);
}

TEST_F(PlayTest, ADragMovesACardOntoAColumnThatTakesIt) {
  int from = 0;
  int to = 0;
  // Returning from inside the loops leaves from and to at the pair found, which the rest of the
  // test uses.
  ASSERT_TRUE(dealUntil([&] {
    for (from = 1; from <= 7; ++from) {
      for (to = 1; to <= 7; ++to) {
        if (from != to && goesOn(topOf(from), topOf(to))) return true;
      }
    }
    return false;
  }));
  const CardId card = topOf(from);
  const CardId target = topOf(to);
  // A copy taken before the drag, since afterwards the top of this column is the dragged card.
  const Point targetPlace = state(target).place;
  driver->drag(driver->onCard(state(card).place), driver->onCard(targetPlace));
  EXPECT_EQ(state(card).user3, to);
  EXPECT_EQ(topOf(to), card);
  EXPECT_EQ(state(card).place, (Point{targetPlace.x, targetPlace.y + kBlockStep}));
  EXPECT_FALSE(window->game().cardEngine()->model().held().isLifted());
}

TEST_F(PlayTest, ARefusedDragSnapsBack) {
  int from = 0;
  int to = 0;
  ASSERT_TRUE(dealUntil([&] {
    for (from = 1; from <= 7; ++from) {
      for (to = 1; to <= 7; ++to) {
        // The reverse of the condition in the test above: two different columns whose top cards do
        // not fit.
        if (from != to && !goesOn(topOf(from), topOf(to))) return true;
      }
    }
    return false;
  }));
  const CardId card = topOf(from);
  // Copied, because state() returns a reference to the engine's own entry, which would follow the
  // card and make the comparison below empty.
  const Point source = state(card).place;
  driver->drag(driver->onCard(source), driver->onCard(state(topOf(to)).place));
  EXPECT_EQ(state(card).user3, from);
  EXPECT_EQ(topOf(from), card);
  EXPECT_EQ(state(card).place, source);
  EXPECT_FALSE(window->game().cardEngine()->model().held().isLifted());
}

TEST_F(PlayTest, ADoubleClickSendsAnAceToAFoundation) {
  int column = 0;
  ASSERT_TRUE(dealUntil([&] {
    for (column = 1; column <= 7; ++column) {
      if (cards::cardValue(topOf(column)) == 1) return true;
    }
    return false;
  }));
  const CardId ace = topOf(column);
  driver->doubleClick(driver->onCard(state(ace).place));
  // Any of the four foundations will do; the test does not fix which one takes the ace.
  EXPECT_GE(state(ace).user3, 10);
  EXPECT_LE(state(ace).user3, 13);
  EXPECT_EQ(state(ace).user4, 1);
  // The first card of a foundation lies exactly on its symbol: in pile 10 that is id 123, in pile
  // 13 id 126.
  EXPECT_EQ(state(ace).place, state(static_cast<CardId>(113 + state(ace).user3)).place);
  EXPECT_NE(topOf(column), ace);
}

// Deal 136 after the solver's first five moves: column 7 shows a face-down card, which turns up
// a card that goes on a red ten. A click turns it and a drag right after takes it there; the
// drag's press comes as Qt's double-click, but the table changed in between, so it is a press.
TEST_F(PlayTest, ADragRightAfterATurnIsADragNotADoubleClick) {
  constexpr int kColumn = 7;
  window->dealNumbered(136);
  game::Session session;
  solver::Position p = solver::positionOf(session.board());
  const solver::Result line = solver::solve(p);
  ASSERT_GE(line.steps.size(), 5U);
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_EQ(session.perform(window->table().hdc(), solver::gameMoveOf(p, line.steps[i])),
              automation::kSuccess);
    ASSERT_TRUE(solver::applyStep(p, line.steps[i]));
  }
  const CardId hidden = topOf(kColumn);
  ASSERT_NE(hidden, 0);
  ASSERT_FALSE(state(hidden).faceUp);
  const QPoint on = driver->onCard(state(hidden).place);
  driver->click(on);
  ASSERT_TRUE(state(hidden).faceUp);
  int to = 0;
  for (int column = 1; column <= 7 && to == 0; ++column) {
    const CardId top = topOf(column);
    if (column != kColumn && cards::cardValue(top) == 10 && goesOn(hidden, top)) to = column;
  }
  ASSERT_NE(to, 0) << "deal 136 turns up a card for a red ten there";
  const Point target = state(topOf(to)).place;
  // QTest puts a double-click time after every release so that clicks stay clicks; taking it back
  // makes the drag's press come 1 ms after the click, as Qt's double-click.
  QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
  driver->drag(on, driver->onCard(target));
  EXPECT_EQ(state(hidden).user3, to);
  EXPECT_EQ(state(hidden).place, (Point{target.x, target.y + kBlockStep}));
}

TEST_F(PlayTest, TheBusyPointerIsUpDuringARecycleAndDownAfter) {
  // The top card is looked up again for each click, as each one takes a card off the stock.
  for (int i = 0; i < 24; ++i) driver->click(driver->onCard(state(topOf(kStock)).place));
  ASSERT_EQ(countOf(kStock), 0);
  ASSERT_EQ(countOf(kWaste), 24);

  // What the pointer is each time the engine draws during the press on the empty stock.
  std::vector<bool> busyWhileDrawing;
  // The slot runs inside the signal's emission, so it sees the pointer as it is at that very
  // repaint.
  const auto connection = QObject::connect(&window->table(), &TableWidget::surfaceChanged, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    busyWhileDrawing.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
  });
  // With the stock empty there is no top card to aim at, so the click goes to the pile's symbol.
  driver->click(driver->onCard(state(kStockSymbol).place));
  QObject::disconnect(connection);

  EXPECT_EQ(countOf(kStock), 24);
  EXPECT_EQ(countOf(kWaste), 0);
  // Must hold before front() and back() are called, which are undefined on an empty vector.
  ASSERT_FALSE(busyWhileDrawing.empty());
  EXPECT_FALSE(busyWhileDrawing.front()) << "the waste is repainted before the pointer is busy";
  EXPECT_TRUE(busyWhileDrawing.back()) << "the cards are laid on the stock under the busy pointer";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Runs check on the modal dialog that action brings up, then closes it; false when none came.
template <class Check>
bool onDialogOf(MainWindow& window, const char* action, Check check) {
  bool seen = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    closer.stop();
    seen = true;
    check(*dialog);
    dialog->accept();
  });
  closer.start(10);
  // Returns once the dialog is closed.
  window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
  return seen;
}

TEST_F(PlayTest, InstructionsGiveTheRulesAndTheControlsWithoutTouchingTheGame) {
  const CardId top = topOf(kStock);
  QString text;
  ASSERT_TRUE(onDialogOf(*window, "actionInstructions", [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Instructions");
    text = dialog.findChild<QLabel*>(QStringLiteral("instructionsText"))->text();
  }));
  for (const char* words :
       {"alternating colours", "Double-click a card", "Tab and Shift+Tab", "Statistics"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words;
  }
  EXPECT_EQ(topOf(kStock), top);
  EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

TEST_F(PlayTest, SettingsHoldEveryOptionAsACheckBoxBoundToItsMenuItem) {
  QAction* autoFinish = window->findChild<QAction*>(QStringLiteral("actionAutoFinish"));
  ASSERT_NE(autoFinish, nullptr);
  const bool wasOn = autoFinish->isChecked();
  QStringList boxes;
  ASSERT_TRUE(onDialogOf(*window, "actionSettings", [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    for (auto* box : dialog.findChildren<QCheckBox*>()) boxes.append(box->objectName());
    // The rules are choices of one among several, as their menus are.
    for (const char* name :
         {"setting_actionDrawOne", "setting_actionRedealsUnlimited", "setting_actionScoringNone"}) {
      EXPECT_NE(dialog.findChild<QComboBox*>(QString::fromLatin1(name)), nullptr) << name;
    }
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("setting_actionAutoFinish"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), wasOn);
    box->click();
  }));
  boxes.sort();
  EXPECT_EQ(boxes,
            (QStringList{"setting_actionAnimateMoves", "setting_actionAutoFinish",
                         "setting_actionMoveSafeCardsHome", "setting_actionTurnAutomatically"}));
  EXPECT_EQ(autoFinish->isChecked(), !wasOn) << "the box changes the menu's option";
  autoFinish->setChecked(wasOn);
}

}  // namespace
}  // namespace kestrance::desktop
