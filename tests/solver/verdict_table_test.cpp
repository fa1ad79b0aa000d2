// SPDX-License-Identifier: MIT
#include "kestrance/solver/verdict_table.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "kestrance/solver/deals.h"

namespace kestrance::solver {
namespace {

TEST(VerdictTable, KeepsEachDealsVerdictInItsTwoBits) {
  const std::vector<std::pair<int, Verdict>> given{
      {0, Verdict::Winnable},   {1, Verdict::Unwinnable}, {3, Verdict::Winnable},
      {4, Verdict::Unwinnable}, {5, Verdict::Undecided},  {86'399, Verdict::Winnable}};
  const auto table = packVerdicts(given);
  ASSERT_EQ(table.size(), kVerdictTableBytes);
  for (const auto& [deal, verdict] : given) EXPECT_EQ(verdictIn(table, deal), verdict) << deal;
  EXPECT_EQ(verdictIn(table, 2), Verdict::Undecided);  // not given
  EXPECT_EQ(table[0], 0b01'00'10'01);
  EXPECT_THROW(verdictIn(table, 86'400), std::invalid_argument);
  EXPECT_THROW(verdictIn(table, -1), std::invalid_argument);
  EXPECT_THROW(packVerdicts({{86'400, Verdict::Winnable}}), std::invalid_argument);
  std::vector<std::uint8_t> bad(table);
  bad[0] = 3;
  EXPECT_THROW(verdictIn(bad, 0), std::invalid_argument);
}

TEST(VerdictTable, APickNamesEachWinnableDealInTurnAndNoneInATableWithout) {
  const auto table = packVerdicts({{2, Verdict::Unwinnable},
                                   {7, Verdict::Winnable},
                                   {40'000, Verdict::Winnable},
                                   {86'399, Verdict::Winnable}});
  // 2^32 - 1 is 0 mod 3.
  const std::vector<std::pair<std::uint32_t, int>> picks{
      {0, 7}, {1, 40'000}, {2, 86'399}, {3, 7}, {4'294'967'295U, 7}};
  for (const auto& [pick, deal] : picks) EXPECT_EQ(winnableDealIn(table, pick), deal) << pick;
  EXPECT_EQ(winnableDealIn(packVerdicts({{5, Verdict::Unwinnable}}), 0), std::nullopt);
  EXPECT_EQ(winnableDealIn(packVerdicts({}), 12), std::nullopt);
}

// The shipped table against the solver: a random sample of its decided entries searched again
// with the census's limit, each must come out as the table says.
TEST(VerdictTable, TheShippedTableAgreesWithTheSolverOnASample) {
  const auto table = shippedVerdicts();
  ASSERT_EQ(table.size(), kVerdictTableBytes);
  int winnable = 0, unwinnable = 0;
  for (int deal = 0; deal < kNumberedDeals; ++deal) {
    const Verdict v = verdictIn(table, deal);  // throws on a code that names no verdict
    winnable += v == Verdict::Winnable ? 1 : 0;
    unwinnable += v == Verdict::Unwinnable ? 1 : 0;
  }
  ASSERT_GT(winnable + unwinnable, 0) << "the shipped table decides no deal";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> anyDeal(0, kNumberedDeals - 1);
  // The census's first pass searched every deal to 1,000,000 states and its second pass the
  // undecided ones to 5,000,000: an entry of the second pass stays undecided at this budget and is
  // passed over (a budget is no contradiction); every re-solve that decides must agree.
  int checked = 0;
  for (int tries = 0; checked < 12 && tries < 1000; ++tries) {
    const int deal = anyDeal(random);
    const Verdict expected = verdictIn(table, deal);
    if (expected == Verdict::Undecided) continue;
    const Result r = solve(dealtPosition(numberedDeck(deal)), {.states = 1'000'000, .seconds = 60});
    if (r.verdict == Verdict::Undecided) continue;
    EXPECT_EQ(r.verdict, expected) << "deal " << deal;
    ++checked;
  }
  EXPECT_EQ(checked, 12) << "too few sampled entries were decided again";
}

}  // namespace
}  // namespace kestrance::solver
