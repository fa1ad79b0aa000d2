// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "kestrance/automation/errors.h"
#include "kestrance/game/board.h"
#include "kestrance/game/fixed_array.h"
#include "kestrance/game/move.h"

namespace kestrance::session_testing {
namespace {

using automation::RuntimeError;

std::int32_t errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// The board's arrays behave as the module's did: no storage until dimensioned, then exactly
// their bounds; every access outside raises 9, and so do bounds wider than the storage.
TEST(FixedArrayTest, RaisesNineOutsideItsBoundsAndBeforeItHasStorage) {
  game::FixedArray<std::int16_t, 52> deck;
  EXPECT_EQ(errorOf([&] { (void)deck(1); }), 9);
  EXPECT_EQ(errorOf([&] { (void)deck.upperBound(); }), 9);
  deck.redim(1, 52);
  EXPECT_EQ(errorOf([&] { deck(52) = 7; }), 0);
  EXPECT_EQ(errorOf([&] { (void)deck(53); }), 9);
  EXPECT_EQ(errorOf([&] { (void)deck(0); }), 9);
  EXPECT_EQ(errorOf([&] { deck.redim(1, 53); }), 9);
  EXPECT_EQ(errorOf([&] { deck.redim(2, 1); }), 9);
  EXPECT_EQ(deck(52), 7);  // a refused redim keeps what the array held
  deck.redim(0, 0);
  EXPECT_EQ(deck.size(), 1u);
  EXPECT_EQ(deck(0), 0);

  game::FixedArray2<std::int16_t, 13, 53> piles;
  EXPECT_EQ(errorOf([&] { (void)piles(1, 0); }), 9);
  piles.redim(1, 13, 0, 52);
  EXPECT_EQ(errorOf([&] { piles(13, 52) = 1; }), 0);
  EXPECT_EQ(errorOf([&] { (void)piles(14, 0); }), 9);
  EXPECT_EQ(errorOf([&] { (void)piles(1, 53); }), 9);
  EXPECT_EQ(errorOf([&] { piles.redim(0, 13, 0, 52); }), 9);
}

// A copy is a value of its own, equal until either changes; a fresh board resets everything.
TEST(BoardValueTest, CopiesAreIndependentAndAFreshBoardResets) {
  game::Board board;
  board.Deck.redim(1, 52);
  board.Deck(1) = 5;
  board.setFaceUp(5, true);
  board.setPlace(114, {12, 121});
  board.setPlace(200, {1, 1});  // no such id: not recorded
  const game::Board copy = board;
  EXPECT_TRUE(copy == board);
  board.Deck(1) = 6;
  EXPECT_FALSE(copy == board);
  EXPECT_EQ(copy.Deck(1), 5);
  EXPECT_TRUE(copy.faceUp(5));
  EXPECT_EQ(copy.placeOf(114), (game::Place{12, 121}));
  EXPECT_EQ(copy.placeOf(200), game::Place{});
  board = game::Board{};
  EXPECT_FALSE(board.Deck.hasStorage());
  EXPECT_FALSE(board.faceUp(5));
  static_assert(std::is_trivially_copyable_v<game::Board>);
}

// A move list that would grow past its capacity says so rather than lose a move unseen.
TEST(MoveListTest, AMovePastTheCapacityRaisesAndTheListKeepsWhatItHeld) {
  game::MoveList moves;
  for (std::size_t i = 0; i < game::MoveList::kCapacity; ++i) {
    moves.push(game::Move::turn(static_cast<std::int16_t>(i % 7 + 1)));
  }
  EXPECT_THROW(moves.push(game::Move::deal()), std::length_error);
  EXPECT_EQ(moves.size(), game::MoveList::kCapacity);
  EXPECT_FALSE(moves.contains(game::Move::deal()));
}

}  // namespace
}  // namespace kestrance::session_testing
