// SPDX-License-Identifier: MIT
// Gestures that something else cuts short: a deal, InitializeGame or a second press while a card
// is picked up or dragged, and a stale engine record after a call that failed part-way.
#include <gtest/gtest.h>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/audit/board_audit.h"

namespace kestrance::testing {
namespace {

class InterruptionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    initializeAndDeal();
  }
  // Picks up the top of column 4 and drags it once.
  std::int16_t dragColumnFourTop() {
    const std::int16_t c = gameBoard().Piles(4, 4);
    EXPECT_EQ(pressOn(c), kSuccess);
    EXPECT_EQ(move(), kSuccess);
    engine().clearCalls();
    return c;
  }
  void expectIdle() {
    EXPECT_EQ(gameBoard().PickedUp, 0);
    EXPECT_EQ(gameBoard().Dragging, 0);
    EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
  }
};

TEST_F(InterruptionTest, ADealLaysTheDraggedBlockBackFirstAndEndsTheGesture) {
  const std::int16_t c = dragColumnFourTop();
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  ASSERT_GE(engine().calls.size(), 2u);
  const std::string block = "&[" + std::to_string(c) + " 0]";
  EXPECT_EQ(engine().calls[0], "ReturnBlockDrag(&77L, " + block + ", &1, 364, 136)");
  EXPECT_EQ(engine().calls[1], "SetDefaultValues()");
  expectIdle();

  engine().clearCalls();
  EXPECT_EQ(move(), kSuccess);
  EXPECT_EQ(releaseOn(gameBoard().Piles(1, 1)), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(InterruptionTest, ADealAfterAPickUpWithoutAMoveTellsTheEngineNothingMore) {
  ASSERT_EQ(pressOn(gameBoard().Piles(4, 4)), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  EXPECT_EQ(engine().calls.front(), "SetDefaultValues()");
  expectIdle();
}

TEST_F(InterruptionTest, InitializeGameEndsTheGestureOnTheNewEngine) {
  dragColumnFourTop();
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  expectIdle();
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  engine().clearCalls();
  EXPECT_EQ(move(), kSuccess);
  EXPECT_EQ(release(), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_EQ(auditFindings(), "");
}

// A second press lays the old block back where it was picked up, then acts as any press: the new
// gameBoard().CurrentCard never meets the old block.
TEST_F(InterruptionTest, ASecondPressEndsTheDragBeforeActingOnItsOwnCard) {
  const std::int16_t c = dragColumnFourTop();
  const std::int16_t other = gameBoard().Piles(6, 6);
  ASSERT_EQ(pressOn(other), kSuccess);
  ASSERT_GE(engine().calls.size(), 2u);
  EXPECT_EQ(engine().calls[0],
            "ReturnBlockDrag(&77L, &[" + std::to_string(c) + " 0], &1, 364, 136)");
  EXPECT_EQ(engine().calls[1], "InitDrag(&77L, &100f, &200f)");
  EXPECT_EQ(gameBoard().CurrentCard, other);
  EXPECT_EQ(gameBoard().PickedUp, -1);
  EXPECT_EQ(gameBoard().Dragging, 0);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);

  ASSERT_EQ(move(), kSuccess);
  ASSERT_EQ(releaseOn(gameBoard().Piles(1, 1)), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(4), 4);
  EXPECT_EQ(gameBoard().PileCount(6), 6);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(InterruptionTest, ASecondPressAfterAPickUpWithoutAMoveOnlyActsAsAPress) {
  ASSERT_EQ(pressOn(gameBoard().Piles(4, 4)), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(pressOn(gameBoard().Piles(8, 24)), kSuccess);
  EXPECT_EQ(engine().calls.front(), "InitDrag(&77L, &100f, &200f)");
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(gameBoard().PileCount(9), 1);
}

// A card picked up and then double-clicked to a foundation is no longer in hand: a later move
// must not drag it off the foundation, nor a release lay it back on the column.
TEST_F(InterruptionTest, ADoubleClickEndsThePickUpBeforeMovingTheCard) {
  const std::int16_t ace = card(0, 1);
  placeOnTop(ace, 4);
  ASSERT_EQ(pressOn(ace), kSuccess);
  ASSERT_EQ(gameBoard().PickedUp, -1);
  ASSERT_EQ(doubleClick(), kSuccess);
  EXPECT_EQ(gameBoard().Piles(10, 1), ace);
  expectIdle();
  engine().clearCalls();
  ASSERT_EQ(move(), kSuccess);
  ASSERT_EQ(releaseOn(gameBoard().Piles(1, 1)), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_EQ(auditFindings(), "");
}

// Where the engine's user values disagree with the board (a call failed part-way before), the
// drag carries nothing and the gesture ends: no drop can record cards the board does not hold.
TEST_F(InterruptionTest, ADragWhoseCardTheBoardDoesNotHoldThereEndsTheGesture) {
  const std::int16_t c = gameBoard().Piles(4, 4);
  ASSERT_EQ(pressOn(c), kSuccess);
  engine().state(c).user4 = 2;  // the engine now places it under two cards of column 4
  engine().clearCalls();
  ASSERT_EQ(move(), kSuccess);
  const std::string id = std::to_string(c);
  EXPECT_EQ(engine().calls,
            (std::vector<std::string>{"GetUser3(" + id + ")", "GetUser4(" + id + ")"}));
  expectIdle();
  EXPECT_EQ(audit::auditBoardRecord().value_or(""), "");
}

TEST_F(InterruptionTest, APressOnAStockCardTheBoardDoesNotHaveOnTopDealsNothing) {
  const std::int16_t covered = gameBoard().Piles(8, 20);
  engine().state(covered).disabled = false;  // an engine that reports it anyway
  ASSERT_EQ(pressOn(covered), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(8), 24);
  EXPECT_EQ(gameBoard().PileCount(9), 0);
  EXPECT_EQ(engine().calls.size(), 4u);
  EXPECT_EQ(audit::auditBoardRecord().value_or(""), "");
}

}  // namespace
}  // namespace kestrance::testing
