// SPDX-License-Identifier: MIT
#include "common/foundation_move.h"

#include <gtest/gtest.h>

#include "kestrance/game/contract.h"
#include "kestrance/game/dealt_board.h"

namespace kestrance::hostkit {
namespace {

// The ordered deck deals card 1, the first suit's ace, on top of column 1, and a three (card 3)
// on top of column 2.
TEST(FoundationMoveFrom, IsTheTopCardsMoveHomeOrNothing) {
  const game::Board board = game::dealtBoard(game::orderedDeck());
  const auto ace = foundationMoveFrom(board, game::kFirstColumn);
  ASSERT_TRUE(ace);
  EXPECT_EQ(*ace, game::Move::toFoundation(game::kFirstColumn, game::kFirstFoundation));
  EXPECT_FALSE(foundationMoveFrom(board, 2));
  EXPECT_FALSE(foundationMoveFrom(board, 0));
  EXPECT_FALSE(foundationMoveFrom(game::Board{}, game::kFirstColumn)) << "before the first deal";
}

}  // namespace
}  // namespace kestrance::hostkit
