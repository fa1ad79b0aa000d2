// SPDX-License-Identifier: MIT
// The solver's verdicts against an exhaustive search that shares none of its shortcuts, on small
// positions made up for the purpose: most cards home, the rest face down in the columns under a
// single face-up card, or in the stock and the waste.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "kestrance/solver/solver.h"
#include "simple_search.h"

namespace kestrance::solver::testing {
namespace {

// The black suits are home but for their kings, the red suits to a lower card, so that few
// foundation cards can come back down and an exhaustive search ends; one card at least in each
// of three columns, the rest of what is out face down under the columns' tops or in the stock
// and the waste.
Position smallPosition(std::mt19937& random) {
  const std::array<int, 4> home{12, 6 + static_cast<int>(random() % 4),
                                6 + static_cast<int>(random() % 4), 12};
  std::vector<Card> out;
  Position p;
  for (std::size_t suit = 0; suit < 4; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      const auto card = static_cast<Card>(suit * 13 + static_cast<std::size_t>(value));
      (value <= home[suit] ? p.foundations[suit] : out).push_back(card);
    }
  }
  std::shuffle(out.begin(), out.end(), random);
  for (std::size_t k = 0; k < 3; ++k) {
    p.columns[k].push_back(out.back());
    out.pop_back();
  }
  const auto talon = std::min(out.size(), static_cast<std::size_t>(random() % 4));
  for (std::size_t i = 0; i < talon; ++i) {
    (random() % 2 == 0 ? p.stock : p.waste).push_back(out.back());
    out.pop_back();
  }
  while (!out.empty()) {
    auto& column = p.columns[static_cast<std::size_t>(random() % kColumnCount)];
    column.insert(column.begin(), out.back());
    out.pop_back();
  }
  for (std::size_t k = 0; k < kColumnCount; ++k) {
    p.faceDown[k] = std::max(0, static_cast<int>(p.columns[k].size()) - 1);
  }
  return p;
}

TEST(SolverCrossCheck, VerdictsAgreeWithExhaustiveSearchOnSmallPositions) {
  std::mt19937 random(2026);
  int compared = 0, won = 0, lost = 0;
  for (int sample = 0; sample < 120; ++sample) {
    const Position p = smallPosition(random);
    const std::optional<bool> truth = winnableByExhaustion(p, 20'000);
    if (!truth) continue;
    const Result result = solve(p, {.states = 1'000'000, .seconds = 30});
    ASSERT_NE(result.verdict, Verdict::Undecided) << "sample " << sample;
    EXPECT_EQ(result.verdict == Verdict::Winnable, *truth) << "sample " << sample;
    ++compared;
    (*truth ? won : lost) += 1;
  }
  // The sample is worth something only if it holds many positions of both kinds.
  EXPECT_GE(compared, 70);
  EXPECT_GE(won, 40);
  EXPECT_GE(lost, 3);
  std::cout << "compared " << compared << ": " << won << " winnable, " << lost << " not\n";
}

// Positions that put the search's shortcuts to the test: every suit home to its own height
// (8 to 11), so that the safe-to-foundation rule meets every mix of heights, and face-up runs of
// up to four cards on the columns, so that runs can be split from the start.
Position runsPosition(std::mt19937& random) {
  Position p;
  std::vector<Card> out;
  for (std::size_t suit = 0; suit < 4; ++suit) {
    const int home = 8 + static_cast<int>(random() % 4);
    for (int value = 1; value <= 13; ++value) {
      const auto card = static_cast<Card>(suit * 13 + static_cast<std::size_t>(value));
      (value <= home ? p.foundations[suit] : out).push_back(card);
    }
  }
  std::shuffle(out.begin(), out.end(), random);
  const auto take = [&out](std::size_t i) {
    const Card card = out[i];
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    return card;
  };
  std::array<std::vector<Card>, kColumnCount> runs;
  for (std::size_t k = 0; k < 4 && !out.empty(); ++k) {
    runs[k].push_back(take(0));
    while (runs[k].size() < 4 && random() % 4 != 0) {
      const Card last = runs[k].back();
      const auto next = std::find_if(out.begin(), out.end(), [last](Card c) {
        return valueOf(c) + 1 == valueOf(last) && isRed(c) != isRed(last);
      });
      if (next == out.end()) break;
      runs[k].push_back(take(static_cast<std::size_t>(next - out.begin())));
    }
  }
  const auto talon = std::min(out.size(), static_cast<std::size_t>(random() % 3));
  for (std::size_t i = 0; i < talon; ++i)
    (random() % 2 == 0 ? p.stock : p.waste).push_back(take(0));
  // The rest face down in few columns, deep, where they can block each other.
  const auto deep = 1 + random() % 2;
  while (!out.empty()) p.columns[static_cast<std::size_t>(random() % deep)].push_back(take(0));
  for (std::size_t k = 0; k < kColumnCount; ++k) {
    auto& column = p.columns[k];
    // All but the last of the cards dealt above lie face down; a run goes on top of them.
    const auto down = column.empty() || !runs[k].empty() ? column.size() : column.size() - 1;
    p.faceDown[k] = static_cast<int>(down);
    column.insert(column.end(), runs[k].begin(), runs[k].end());
  }
  return p;
}

TEST(SolverCrossCheck, VerdictsAgreeWithExhaustiveSearchOnPositionsWithRuns) {
  std::mt19937 random(22);
  int compared = 0, won = 0, lost = 0;
  for (int sample = 0; sample < 300; ++sample) {
    const Position p = runsPosition(random);
    ASSERT_FALSE(validate(p)) << *validate(p);
    const std::optional<bool> truth = winnableByExhaustion(p, 30'000);
    if (!truth) continue;
    const Result result = solve(p, {.states = 1'000'000, .seconds = 30});
    ASSERT_NE(result.verdict, Verdict::Undecided) << "sample " << sample;
    EXPECT_EQ(result.verdict == Verdict::Winnable, *truth) << "sample " << sample;
    ++compared;
    (*truth ? won : lost) += 1;
  }
  EXPECT_GE(compared, 150);
  EXPECT_GE(won, 100);
  EXPECT_GE(lost, 12);
  std::cout << "compared " << compared << ": " << won << " winnable, " << lost << " not\n";
}

}  // namespace
}  // namespace kestrance::solver::testing
