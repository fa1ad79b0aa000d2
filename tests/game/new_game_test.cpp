// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/automation/creation.h"

namespace kestrance::testing {
namespace {

// Checks how a game is set up: InitializeGame creates the engine and an ordered deck, and Shuffle
// then permutes that deck from the host's clock. The tests read the deck as a plain vector and
// compare it with the ordered one. Shuffle works on whatever order the deck is in, so a test that
// wants a repeatable result calls InitializeGame first.
std::vector<std::int16_t> deckNow() {
  return {gameBoard().Deck.entries().begin(), gameBoard().Deck.entries().end()};
}

std::vector<std::int16_t> inOrder() {
  // The ordered deck is the ids 1 to 52, so the first element holds 1 and the last holds 52.
  std::vector<std::int16_t> d(52);
  std::iota(d.begin(), d.end(), std::int16_t{1});
  return d;
}

// Deals nothing on its own, so each test chooses whether to initialize, deal or do neither.
class NewGameTest : public GameFixture {};

TEST_F(NewGameTest, InitializeGameCreatesTheEngineAndAnOrderedDeck) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  EXPECT_EQ(engines.size(), 1u);
  EXPECT_EQ(board::apartment().CardEngine.object(), engines.back());
  EXPECT_EQ(deckNow(), inOrder());
  for (std::int16_t p = 1; p <= 13; ++p) {
    EXPECT_EQ(gameBoard().PileCount(p), 0);
    // Checks position 0 as well as 1 to 52; the fatal form stops at the first leftover instead of
    // reporting hundreds.
    for (std::int16_t i = 0; i <= 52; ++i) ASSERT_EQ(gameBoard().Piles(p, i), 0);
  }
  EXPECT_TRUE(engine().calls.empty());
}

TEST_F(NewGameTest, ASecondInitializeGameStartsOverWithANewEngine) {
  initializeAndDeal();
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  EXPECT_EQ(engines.size(), 2u);
  // A count of 1 is the test's own list, so nothing else still holds the old engine.
  EXPECT_EQ(engines.front().use_count(), 1);  // the game let go of the first engine
  EXPECT_EQ(deckNow(), inOrder());
  EXPECT_EQ(gameBoard().PileCount(1), 0);
  EXPECT_EQ(gameBoard().Piles(1, 0), 0);
}

TEST_F(NewGameTest, AnEngineThatCannotBeCreatedLeavesTheBoardAsItWas) {
  initializeAndDeal();
  const auto before = board::apartment().CardEngine.object();
  // Removing the class after the deal makes the next creation fail while a full table is in place.
  automation::unregisterClass("QCard.Class1");
  EXPECT_EQ(game.InitializeGame(), automation::statusOf(429));
  // Searching backwards from position 0 matches only at the start, so the text after the prefix is
  // left open.
  EXPECT_EQ(automation::lastError().description.rfind(
                "ActiveX component can't create object (QCard.Class1: ", 0),
            0u);
  EXPECT_EQ(board::apartment().CardEngine.object(), before);
  // The 24 dealt stock cards survive, so the engine has to be created before the board is reset.
  EXPECT_EQ(gameBoard().PileCount(8), 24);
}

TEST_F(NewGameTest, ShufflePermutesTheDeckReproduciblyFromTheClock) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.Shuffle(52), kSuccess);
  const auto first = deckNow();
  EXPECT_NE(first, inOrder());
  const auto ordered = inOrder();
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), ordered.begin()));

  // The same time of day from the same order gives the same deal; another time another one.
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.Shuffle(52), kSuccess);
  EXPECT_EQ(deckNow(), first);
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  // A quarter of a second is enough to change the shuffle.
  host->clock += 0.25f;
  ASSERT_EQ(game.Shuffle(52), kSuccess);
  EXPECT_NE(deckNow(), first);
}

TEST_F(NewGameTest, AShortShuffleTouchesOnlyItsOwnPlaces) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.Shuffle(10), kSuccess);
  const auto d = deckNow();
  const auto ordered = inOrder();
  EXPECT_TRUE(std::is_permutation(d.begin(), d.begin() + 10, ordered.begin()));
  // Places 11 to 52 must still hold their own ids.
  EXPECT_TRUE(std::equal(d.begin() + 10, d.end(), ordered.begin() + 10));
  // Guards against a shuffle that passes the other two checks by doing nothing.
  EXPECT_FALSE(std::equal(d.begin(), d.begin() + 10, ordered.begin()));
}

TEST_F(NewGameTest, ShufflesOfOneOrNothingChangeNothing) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  for (const std::int16_t n : {1, 0, -5}) {
    ASSERT_EQ(game.Shuffle(n), kSuccess);
    EXPECT_EQ(deckNow(), inOrder()) << n;
  }
}

TEST_F(NewGameTest, ShuffleAbove52FailsOutOfRangeWithEverySwapComplete) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  // Several clocks try different draws. The deck is not put back in between, so each shuffle
  // starts from the order the failed one left.
  for (const float clock : {100.0f, 2000.5f, 86399.0f}) {
    host->clock = clock;
    EXPECT_EQ(game.Shuffle(53), automation::statusOf(9));
    EXPECT_EQ(automation::lastError().description, "Subscript out of range");
    const auto d = deckNow();
    const auto ordered = inOrder();
    // A swap cut off half-way would leave one card twice and another missing.
    EXPECT_TRUE(std::is_permutation(d.begin(), d.end(), ordered.begin()));
  }
}

TEST_F(NewGameTest, ShuffleBeforeInitializeGameFailsUnlessItHasNothingToDo) {
  // There is no deck to index yet, hence error 9, while a count of 0 never reaches for it.
  EXPECT_EQ(game.Shuffle(52), automation::statusOf(9));
  EXPECT_EQ(game.Shuffle(0), kSuccess);
}

}  // namespace
}  // namespace kestrance::testing
