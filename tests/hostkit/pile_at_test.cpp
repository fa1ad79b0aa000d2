// SPDX-License-Identifier: MIT
#include "common/pile_at.h"

#include <gtest/gtest.h>

#include "kestrance/game/contract.h"
#include "kestrance/game/dealt_board.h"

namespace kestrance::hostkit {
namespace {

// A dealt board with the stock's top card at (10, 20) and column 1's at (200, 20); every other
// pile's top lies far off, where no point below falls.
game::Board tableWithTwoPlaces() {
  game::Board board = game::dealtBoard(game::orderedDeck());
  for (std::int16_t pile = 1; pile <= game::kPileTotal; ++pile) {
    board.setPlace(game::topOf(board, pile), {5000, 5000});
  }
  board.setPlace(game::topOf(board, game::kStock), {10, 20});
  board.setPlace(game::topOf(board, game::kFirstColumn), {200, 20});
  return board;
}

TEST(PileAt, FindsThePileWhoseTopCardCoversThePoint) {
  const game::Board board = tableWithTwoPlaces();
  constexpr float kRight = 10 + game::kCardPixelWidth;
  constexpr float kBottom = 20 + game::kCardPixelHeight;
  const struct {
    float x, y;
    std::int16_t pile;
  } cases[] = {
      {10, 20, game::kStock},                         // the top left corner is inside
      {kRight - 0.5f, kBottom - 0.5f, game::kStock},  // so is the last pixel
      {kRight, 50, 0},                                // the right edge is outside
      {50, kBottom, 0},                               // and the bottom edge
      {9.5f, 50, 0},
      {230, 60, game::kFirstColumn},
      {150, 60, 0},  // between the two
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pileAt(board, c.x, c.y), c.pile) << c.x << ", " << c.y;
  }
}

TEST(PileAt, NoPileBeforeTheFirstDeal) { EXPECT_EQ(pileAt(game::Board{}, 0, 0), 0); }

}  // namespace
}  // namespace kestrance::hostkit
