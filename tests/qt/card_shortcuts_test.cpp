// SPDX-License-Identifier: MIT
// Play by keyboard, by right-click and with safe cards moved home, on the real game: each makes
// the move a gesture would, which the journal records.
#include "desktop/card_shortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "desktop/game_history.h"
#include "desktop/main_window.h"
#include "desktop/table_widget.h"
#include "kestrance/game/contract.h"
#include "kestrance/game/dealt_board.h"
#include "kestrance/game/session.h"
#include "window_driver.h"

namespace kestrance::desktop::testing {
namespace {

class CardShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSettings();
    WindowOptions options;
    options.screenWidth = 900;
    options.dealNumber = 1;
    options.dataFolder = data_.path().toStdString();
    window_ = std::make_unique<MainWindow>(makeGamePlayComponent(), options);
    window_->start();
    ASSERT_TRUE(exposedAndSettled(*window_));
    window_->activateWindow();
    window_->table().setFocus();
  }

  [[nodiscard]] GameHistory& history() const { return *window_->history(); }
  [[nodiscard]] const game::Board& board() const { return session_.board(); }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&window_->table(), k, modifiers);
  }
  // The first deal from number 1 on whose table a legal move of this kind exists.
  template <class Wanted>
  std::optional<game::Move> dealWith(Wanted wanted) {
    for (int n = 1; n < 400; ++n) {
      window_->dealNumbered(n);
      for (const game::Move& move : session_.legalMoves()) {
        if (wanted(move)) return move;
      }
    }
    return std::nullopt;
  }
  // Moves the focus to a pile with the Right key.
  void focusOn(std::int16_t pile, CardShortcuts& shortcuts) {
    for (int i = 0; i < 14 && shortcuts.focus() != pile; ++i) key(Qt::Key_Right);
    ASSERT_EQ(shortcuts.focus(), pile);
  }
  [[nodiscard]] CardShortcuts& shortcuts() const { return *window_->findChild<CardShortcuts*>(); }

  QTemporaryDir data_;
  game::Session session_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(CardShortcutsTest, EnterOnTheStockDealsAndTabMovesTheFocusOn) {
  key(Qt::Key_Return);  // shows the focus, on the stock
  EXPECT_EQ(shortcuts().focus(), game::kStock);
  key(Qt::Key_Space);
  ASSERT_EQ(history().moveCount(), 1u);
  EXPECT_EQ(history().journal().moves().back(), game::Move::deal());
  key(Qt::Key_Tab);
  EXPECT_EQ(shortcuts().focus(), game::kWaste);
  key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(shortcuts().focus(), game::kStock);
}

// The yellow frame shows while the keyboard plays: a press of the mouse or a new deal hides it.
TEST_F(CardShortcutsTest, TheFocusFrameShowsOnlyWhileTheKeyboardIsUsed) {
  const auto* frame = window_->table().findChild<QFrame*>(QStringLiteral("keyboardFocusFrame"));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isVisible());
  key(Qt::Key_Right);
  EXPECT_TRUE(frame->isVisible());
  const WindowDriver driver(*window_);
  driver.click(driver.at({400, 420}));  // the felt below the columns
  EXPECT_FALSE(frame->isVisible());
  key(Qt::Key_Right);
  EXPECT_TRUE(frame->isVisible());
  window_->dealNumbered(2);
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(CardShortcutsTest, EnterPicksACardUpAndEnterOnAnotherPilePutsItDownThere) {
  const auto wanted = dealWith([](const game::Move& m) {
    return m.kind == game::MoveKind::Block && game::isColumn(m.from) && game::isColumn(m.to);
  });
  ASSERT_TRUE(wanted);
  key(Qt::Key_Return);
  focusOn(wanted->from, shortcuts());
  key(Qt::Key_Return);
  EXPECT_EQ(shortcuts().held(), wanted->from);
  focusOn(wanted->to, shortcuts());
  key(Qt::Key_Enter);
  ASSERT_EQ(history().moveCount(), 1u);
  EXPECT_EQ(history().journal().moves().back(), *wanted);
  EXPECT_EQ(shortcuts().held(), 0);
}

TEST_F(CardShortcutsTest, FAndARightClickSendACardToItsFoundation) {
  const auto home = dealWith([](const game::Move& m) {
    return m.kind == game::MoveKind::ToFoundation && game::isColumn(m.from);
  });
  ASSERT_TRUE(home);
  key(Qt::Key_Return);
  focusOn(home->from, shortcuts());
  key(Qt::Key_F);
  ASSERT_EQ(history().moveCount(), 1u);
  EXPECT_EQ(board().PileCount(home->to), 1);

  {
    ASSERT_EQ(history().undo(window_->table().hdc()), automation::kSuccess);
    const game::Place place = board().placeOf(game::topOf(board(), home->from));
    const WindowDriver driver(*window_);
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {},
                      driver.onCard({place.x, place.y}));
    EXPECT_EQ(board().PileCount(home->to), 1);
    EXPECT_EQ(history().journal().moves().back().kind, game::MoveKind::ToFoundation);
  }
}

TEST_F(CardShortcutsTest, WithTheOptionOnAnAceGoesHomeByItself) {
  window_->findChild<QAction*>(QStringLiteral("actionMoveSafeCardsHome"))->setChecked(true);
  // A deal with an ace ready to go home: it goes once the event loop runs.
  const auto home = dealWith([&](const game::Move& m) {
    return m.kind == game::MoveKind::ToFoundation &&
           game::cardValue(game::topOf(board(), m.from)) == 1;
  });
  ASSERT_TRUE(home);
  ASSERT_TRUE(waitFor([&] { return history().moveCount() > 0; }));
  const game::Move first = history().journal().moves().front();
  EXPECT_EQ(first.kind, game::MoveKind::ToFoundation);
  EXPECT_EQ(game::cardValue(game::topOf(board(), first.to)), 1);
}

// Deal 10669, seven cards dealt from the stock, seven Ctrl+Z: each undo was played again at once
// by the option (Moves stayed 9 and Redo grey).
TEST_F(CardShortcutsTest, WithTheOptionOnAnUndoIsNeverPlayedAgainByItself) {
  window_->findChild<QAction*>(QStringLiteral("actionMoveSafeCardsHome"))->setChecked(true);
  window_->dealNumbered(10669);
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(session_.perform(window_->table().hdc(), game::Move::deal()), automation::kSuccess);
    QTest::qWait(10);  // the option's moves, if any, after each
  }
  const std::size_t before = history().moveCount();
  ASSERT_GE(before, 7u);
  for (int i = 1; i <= 7; ++i) {
    QTest::keySequence(window_->windowHandle(), QKeySequence::Undo);
    QTest::qWait(10);
    EXPECT_EQ(history().moveCount(), before - static_cast<std::size_t>(i));
  }
  EXPECT_TRUE(history().canRedo());
  EXPECT_TRUE(window_->findChild<QAction*>(QStringLiteral("actionRedo"))->isEnabled());
}

// A table of a few cards: one face-up card alone on column 1 and the foundations as given.
game::Board tableWith(std::int16_t card,
                      std::initializer_list<std::initializer_list<std::int16_t>> foundations) {
  game::Board b = game::dealtBoard(game::orderedDeck());
  for (std::int16_t pile = 1; pile <= game::kPileTotal; ++pile) b.PileCount(pile) = 0;
  b.Piles(1, 1) = card;
  b.PileCount(1) = 1;
  b.setFaceUp(card, true);
  std::int16_t f = game::kFirstFoundation;
  for (const auto& cards : foundations) {
    for (const std::int16_t c : cards) {
      b.Piles(f, ++b.PileCount(f)) = c;
      b.setFaceUp(c, true);
    }
    ++f;
  }
  return b;
}

TEST(SafeFoundationMoveTest, SendsHomeByTheSolversRule) {
  // Spades are 1..13, hearts 14..26, diamonds 27..39, clubs 40..52. The five of hearts (18) with
  // hearts to the four: the spades and the clubs within two of it, the diamonds within three.
  const std::initializer_list<std::int16_t> hearts{14, 15, 16, 17};
  const auto safe = safeFoundationMove(tableWith(18, {hearts, {1, 2, 3}, {40, 41, 42}, {27, 28}}));
  ASSERT_TRUE(safe);
  EXPECT_EQ(*safe, game::Move::toFoundation(1, game::kFirstFoundation));
  EXPECT_FALSE(safeFoundationMove(tableWith(18, {hearts, {1, 2}, {40, 41, 42}, {27, 28}})));
  // Both black fours home but the diamonds not started: a black four may come back down onto the
  // five to hold the three of diamonds. The rule before this one, blind to the diamonds, sent it
  // home.
  EXPECT_FALSE(safeFoundationMove(tableWith(18, {hearts, {1, 2, 3, 4}, {40, 41, 42, 43}})));
  // Nowhere to go: hearts only up to the three.
  EXPECT_FALSE(
      safeFoundationMove(tableWith(18, {{14, 15, 16}, {1, 2, 3}, {40, 41, 42}, {27, 28}})));
}

}  // namespace
}  // namespace kestrance::desktop::testing
