// SPDX-License-Identifier: MIT
#include "kestrance/solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "kestrance/solver/deals.h"

namespace kestrance::solver {
namespace {

// Plays the steps from the position and tells whether they are all legal and end in a win.
bool winsFrom(Position p, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!applyStep(p, step)) return false;
  }
  return isWon(p);
}

TEST(Solver, WinningLinesAreLegalAndWin) {
  for (const int deal : {0, 1, 2, 5, 7}) {
    const Position p = dealtPosition(numberedDeck(deal));
    const Result r = solve(p, {.states = 2'000'000, .seconds = 30});
    ASSERT_EQ(r.verdict, Verdict::Winnable) << "deal " << deal;
    EXPECT_TRUE(winsFrom(p, r.steps)) << "deal " << deal;
    EXPECT_GT(r.states, 0);
  }
}

TEST(Solver, ProvesADealUnwinnable) {
  // Deal 9: no ace, no two, and too few moves to reach one.
  const Result r = solve(dealtPosition(numberedDeck(9)), {.states = 2'000'000, .seconds = 30});
  EXPECT_EQ(r.verdict, Verdict::Unwinnable);
  EXPECT_TRUE(r.steps.empty());
}

TEST(Solver, ProvesUnwinnableAcrossRoundsOfGrowingBudgets) {
  // These proofs need more positions than the first rounds allow: the later rounds must reach
  // every position the earlier ones left unfinished. (A search in one round, without restarts,
  // proved them unwinnable too.)
  for (const int deal : {185, 298, 632}) {
    const Result r = solve(dealtPosition(numberedDeck(deal)), {.states = 2'000'000, .seconds = 60});
    EXPECT_EQ(r.verdict, Verdict::Unwinnable) << "deal " << deal;
    EXPECT_GT(r.states, 4'000) << "deal " << deal;
  }
}

TEST(Solver, GivesTheSameVerdictsInTheLeastMemory) {
  // A table of a few thousand positions that lets go of the least recently used: the proofs and
  // the wins come out the same, the positions let go searched again when they come up again.
  const Limits least{.states = 20'000'000, .seconds = 60, .bytes = kLeastBytes};
  for (const int deal : {364, 660, 661}) {  // proofs of 12,973 to 15,720 positions in a large table
    const Result r = solve(dealtPosition(numberedDeck(deal)), least);
    EXPECT_EQ(r.verdict, Verdict::Unwinnable) << "deal " << deal;
    EXPECT_GT(r.evicted, 0) << "deal " << deal;
    EXPECT_LE(r.peakBytes, kLeastBytes) << "deal " << deal;
  }
  for (const int deal : {0, 17}) {
    const Position p = dealtPosition(numberedDeck(deal));
    const Result r = solve(p, least);
    ASSERT_EQ(r.verdict, Verdict::Winnable) << "deal " << deal;
    EXPECT_TRUE(winsFrom(p, r.steps)) << "deal " << deal;
  }
  EXPECT_THROW(solve(dealtPosition(numberedDeck(0)), {.bytes = kLeastBytes - 1}),
               std::invalid_argument);
}

TEST(Solver, StopsAtTheStateLimit) {
  // Deal 4 needs millions of positions.
  const Result r = solve(dealtPosition(numberedDeck(4)), {.states = 5'000, .seconds = 30});
  EXPECT_EQ(r.verdict, Verdict::Undecided);
  EXPECT_EQ(r.states, 5'000);
}

TEST(Solver, AStopAskedForEndsTheSearchWithinAThousandPositions) {
  // Deal 4 needs millions of positions; a window that closes asks its search to stop.
  const std::atomic<bool> stop{true};
  const Result r =
      solve(dealtPosition(numberedDeck(4)), {.states = 3'000'000, .seconds = 30, .stop = &stop});
  EXPECT_EQ(r.verdict, Verdict::Undecided);
  EXPECT_LE(r.states, 1024);
}

TEST(Solver, AWonPositionNeedsNoStep) {
  Position p;
  for (std::size_t suit = 0; suit < 4; ++suit) {
    for (int v = 1; v <= 13; ++v)
      p.foundations[suit].push_back(static_cast<Card>(suit * 13 + static_cast<std::size_t>(v)));
  }
  const Result r = solve(p);
  EXPECT_EQ(r.verdict, Verdict::Winnable);
  EXPECT_TRUE(r.steps.empty());
}

TEST(Solver, MidGamePositionWithFaceDownTopAndWaste) {
  Position p = dealtPosition(numberedDeck(1));
  // The ace of hearts goes home from column 6 and leaves that column's top face down; five draws
  // give the waste its cards.
  ASSERT_TRUE(applyStep(p, {StepKind::Move, 6, 6, kFirstFoundationPile, game::cardOf(2, 1)}));
  ASSERT_EQ(p.faceDown[5], static_cast<int>(p.columns[5].size()));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(applyStep(p, {StepKind::Draw}));
  const Result r = solve(p, {.states = 2'000'000, .seconds = 30});
  ASSERT_EQ(r.verdict, Verdict::Winnable);
  EXPECT_TRUE(winsFrom(p, r.steps));
}

TEST(Solver, RefusesAnInvalidPosition) {
  Position p = dealtPosition(numberedDeck(0));
  p.stock.pop_back();
  EXPECT_THROW(solve(p), std::invalid_argument);
}

}  // namespace
}  // namespace kestrance::solver
