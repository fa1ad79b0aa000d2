// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/apartment.h"
#include "game_fixture.h"

namespace kestrance::testing {
namespace {

// Follows a drag from the press to the moves after it. The first move after a press collects the
// pressed card and those above it into DragCards, draws them with BlockDrag and sets Dragging to
// -1; later moves only draw the same block at the new place. SetUp deals a table, so each test
// starts with nothing picked up.
class DragTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    initializeAndDeal();
  }
};

TEST_F(DragTest, MovesWithNothingPickedUpCallNothing) {
  ASSERT_EQ(move(), kSuccess);
  ASSERT_EQ(pressOn(gameBoard().Piles(8, 24)), kSuccess);  // a stock press picks nothing up
  engine().clearCalls();
  ASSERT_EQ(move(), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_EQ(gameBoard().Dragging, 0);
}

TEST_F(DragTest, CollectsThePressedCardAndEveryCardAboveItOnce) {
  // Column 7 with its cards 3 to 7 face up, so its third card can be picked up.
  for (std::int16_t i = 3; i <= 7; ++i) engine().state(gameBoard().Piles(7, i)).faceUp = true;
  const std::int16_t c = gameBoard().Piles(7, 3);
  ASSERT_EQ(pressOn(c), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(move(), kSuccess);
  // Cards 3 to 7 of the column make 7 - 3 + 1 = 5.
  EXPECT_EQ(gameBoard().DragCount, 5);
  ASSERT_EQ(gameBoard().DragCards.upperBound(), 5);
  for (std::int16_t k = 0; k < 5; ++k)
    EXPECT_EQ(gameBoard().DragCards(k), gameBoard().Piles(7, 3 + k));
  // DragCards has one entry more than DragCount, and that last entry stays 0; the block handed to
  // BlockDrag includes it.
  EXPECT_EQ(gameBoard().DragCards(5), 0);
  const auto id = std::to_string(c);
  std::string block = "&[";
  for (std::int16_t k = 0; k <= 5; ++k) {
    if (k > 0) block += ' ';
    block += std::to_string(gameBoard().DragCards(k));
  }
  block += "]";
  const std::vector<std::string> first{"GetUser3(" + id + ")", "GetUser4(" + id + ")",
                                       "BlockDrag(&77L, " + block + ", &5, &100f, &200f)"};
  EXPECT_EQ(engine().calls, first);
  EXPECT_EQ(gameBoard().Dragging, -1);

  // Later moves only redraw the same block, whatever the buttons say.
  engine().clearCalls();
  button = 0;
  x = 150;
  ASSERT_EQ(move(), kSuccess);
  EXPECT_EQ(engine().calls,
            (std::vector<std::string>{"BlockDrag(&77L, " + block + ", &5, &150f, &200f)"}));
}

TEST_F(DragTest, ATopCardMakesABlockOfOneWithItsTrailingZero) {
  ASSERT_EQ(pressOn(gameBoard().Piles(3, 3)), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  EXPECT_EQ(gameBoard().DragCount, 1);
  EXPECT_EQ(gameBoard().DragCards.lowerBound(), 0);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 1);
  EXPECT_EQ(gameBoard().DragCards(0), gameBoard().Piles(3, 3));
  EXPECT_EQ(gameBoard().DragCards(1), 0);
}

TEST_F(DragTest, AFailedFirstMoveCollectsTheBlockAgainNextTime) {
  ASSERT_EQ(pressOn(gameBoard().Piles(3, 3)), kSuccess);
  engine().failOn("BlockDrag", 1);
  EXPECT_EQ(move(), automation::statusOf(5));
  // Dragging is set only once BlockDrag has succeeded, so a failed draw leaves the gesture as it
  // was after the press.
  EXPECT_EQ(gameBoard().Dragging, 0);
  engine().clearCalls();
  ASSERT_EQ(move(), kSuccess);
  // The user values are read only while collecting, so this one read shows that the block was
  // built anew.
  EXPECT_EQ(engine().count("GetUser3"), 1u);
  EXPECT_EQ(gameBoard().Dragging, -1);
}

}  // namespace
}  // namespace kestrance::testing
