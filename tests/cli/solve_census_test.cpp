// SPDX-License-Identifier: MIT
#include "cli/solve_census.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kestrance::cli {
namespace {

// Runs the census whole, in shards and on hand-made records, and checks that every route gives
// consistent verdicts and figures. Records flow from runCensus through writeRecords and
// readRecords into mergeRecords, and figuresOf reduces them to counts, shares and times. The limit
// is 20'000 states with no bound on seconds, so whether a deal ends undecided does not hang on the
// speed of the machine.
const solver::Limits kLimits{20'000, INFINITY};

TEST(SolveCensus, ShardsMergeToTheSameResultsAsOneRun) {
  const auto whole = runCensus({0, 30, 0, 1}, kLimits, 3, nullptr);
  std::vector<std::vector<DealRecord>> shards;
  for (int shard = 0; shard < 3; ++shard) {
    // Through the result file format, as shards on other machines hand them over.
    std::stringstream file;
    writeRecords(runCensus({0, 30, shard, 3}, kLimits, 1, nullptr), kLimits, file);
    shards.push_back(readRecords(file, "shard"));
  }
  // The shards arrive one after another, yet the loop below compares by index, so the merge must
  // give the deals back in the order of the whole run.
  const auto merged = mergeRecords(shards);
  ASSERT_EQ(merged.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(merged[i].deal, whole[i].deal);
    EXPECT_EQ(merged[i].verdict, whole[i].verdict) << "deal " << whole[i].deal;
    EXPECT_EQ(merged[i].states, whole[i].states) << "deal " << whole[i].deal;
  }
  const CensusFigures a = figuresOf(whole), b = figuresOf(merged);
  EXPECT_EQ(a.winnable, b.winnable);
  EXPECT_EQ(a.undecided, b.undecided);
  // Each deal counts under exactly one verdict, so the three counts add up to the 30 deals asked
  // for.
  EXPECT_EQ(a.winnable + a.unwinnable + a.undecided, 30u);
}

TEST(SolveCensus, FiguresCountVerdictsAndBoundTheShare) {
  std::vector<DealRecord> records;
  for (int d = 0; d < 100; ++d) {
    const auto verdict = d < 90   ? solver::Verdict::Winnable
                         : d < 98 ? solver::Verdict::Unwinnable
                                  : solver::Verdict::Undecided;
    // Deal d takes d + 1 milliseconds, so the decided ones run from 0.001 to 0.098 seconds; the
    // two undecided ones carry 2.0.
    records.push_back({d, verdict, 10 + d, d < 98 ? 0.001 * (d + 1) : 2.0, 0, 1024});
  }
  const CensusFigures f = figuresOf(records);
  EXPECT_EQ(f.winnable, 90u);
  EXPECT_EQ(f.unwinnable, 8u);
  EXPECT_EQ(f.undecided, 2u);
  EXPECT_EQ(f.decidedWithinOneSecond, 98u);
  // The share is taken over the 98 decided deals, not all 100: 90 / 98 is about 0.918.
  EXPECT_NEAR(f.winnableShare, 90.0 / 98, 1e-12);
  EXPECT_LT(f.low95, f.winnableShare);
  EXPECT_GT(f.high95, f.winnableShare);
  EXPECT_NEAR(f.low95, 0.8469, 1e-3);  // Wilson's interval for 90 of 98
  // The undecided deals rank as slowest: the upper middle of 100 is d = 50, at 0.051. Over the 98
  // decided alone it would be d = 49, at 0.050.
  EXPECT_NEAR(f.medianSecondsToVerdict, 0.051, 1e-9);
  EXPECT_TRUE(std::isinf(f.p99Seconds));  // beyond the last decided deal
}

TEST(SolveCensus, MergeRefusesDisagreeingFilesAndReadRefusesBadLines) {
  const DealRecord won{5, solver::Verdict::Winnable, 1, 0.1, 3, 0};
  const DealRecord lost{5, solver::Verdict::Unwinnable, 1, 0.1, 0, 0};
  EXPECT_THROW(mergeRecords({{won}, {lost}}), CensusError);
  // A second pass with a larger budget decides what the first left undecided, in either order.
  const DealRecord open{5, solver::Verdict::Undecided, 1000000, 2.5, 0, 0};
  for (const auto& files : {std::vector<std::vector<DealRecord>>{{open}, {lost}},
                            std::vector<std::vector<DealRecord>>{{lost}, {open}}}) {
    const auto merged = mergeRecords(files);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].verdict, solver::Verdict::Unwinnable);
  }
  std::istringstream bad("# header\n1 winnable 5 0.1 3 0\n2 maybe 5 0.1 3 0\n");
  try {
    readRecords(bad, "r.txt");
    FAIL() << "a bad verdict was read";
  } catch (const CensusError& e) {
    EXPECT_STREQ(e.what(), "r.txt: line 3: unknown verdict 'maybe'");
  }
}

}  // namespace
}  // namespace kestrance::cli
