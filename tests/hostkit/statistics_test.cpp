// SPDX-License-Identifier: MIT
#include "common/statistics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "common/statistics_file.h"

namespace kestrance::hostkit::testing {
namespace {

// Checks the arithmetic of Statistics, its trip through JSON text and its file on disk. Wins and
// losses change the figures in place; the record is then turned into text or written to a path,
// and read back for comparison. A refused file yields empty figures together with a reason, so the
// tests look at both.
TEST(StatisticsTest, CountsStreaksAndTheBestWin) {
  Statistics s;
  // With nothing played the rate must be 0, not the result of 0 / 0.
  EXPECT_EQ(s.winRate(), 0.0);
  s.recordWin(300, 120);
  s.recordWin(200, 140);
  s.recordLoss();
  s.recordWin(250, 110);
  EXPECT_EQ(s.played, 4);
  EXPECT_EQ(s.won, 3);
  EXPECT_DOUBLE_EQ(s.winRate(), 0.75);
  // Two wins, a loss that ends the streak, then one win: the current streak is 1 and the best
  // stays 2.
  EXPECT_EQ(s.currentStreak, 1);
  EXPECT_EQ(s.bestStreak, 2);
  // The two records are kept apart: 200 seconds comes from the second win, 110 moves from the
  // last.
  EXPECT_EQ(s.bestSeconds, 200.0);
  EXPECT_EQ(s.fewestMoves, 110);
}

// The counts stop at the largest number they hold: wrapping round made played negative, which
// the next start refused as damage.
TEST(StatisticsTest, CountsStopAtTheirLargestNumber) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  Statistics s;
  s.played = s.won = s.currentStreak = s.bestStreak = kLargest;
  s.recordWin(10, 10);
  EXPECT_EQ(s.played, kLargest);
  EXPECT_EQ(s.won, kLargest);
  EXPECT_EQ(s.bestStreak, kLargest);
  s.recordLoss();
  // The loss cannot raise played, which stays equal to won. Such a record must still count as
  // adding up when read back.
  EXPECT_EQ(s.played, kLargest);
  EXPECT_EQ(statisticsFromJson(toJson(s)), s);
}

// The Vegas bank goes with the figures; a record written before it was kept has nothing banked.
TEST(StatisticsTest, TheBankIsKeptAndAnOlderRecordHasNone) {
  Statistics s;
  s.recordLoss();
  // Unlike the counts, the bank may be negative.
  s.bank = -57;
  EXPECT_EQ(statisticsFromJson(toJson(s)), s);
  const auto older =
      statisticsFromJson(R"({"version":1,"played":1,"won":0,"currentStreak":0,"bestStreak":0})");
  ASSERT_TRUE(older);
  EXPECT_EQ(older->bank, 0);
  std::string why;
  EXPECT_FALSE(statisticsFromJson(
      R"({"version":1,"played":1,"won":0,"currentStreak":0,"bestStreak":0,"bank":"lots"})", &why));
  EXPECT_EQ(why, "\"bank\" is not a whole number");
}

TEST(StatisticsTest, AFileKeepsThemAndOneThatIsNotASoundRecordIsRefusedWithTheReason) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("kestrance-statistics-test-" + std::to_string(::getpid()) + ".json");
  Statistics s;
  s.recordWin(61.5, 97);
  s.recordLoss();
  s.lastCounted = "0123456789abcdef";
  ASSERT_EQ(writeStatistics(path, s), std::nullopt);
  EXPECT_EQ(readStatistics(path).statistics, s);
  EXPECT_EQ(readStatistics(path).refused, std::nullopt);

  const struct {
    const char* text;
    const char* reason;
  } damaged[] = {
      {R"({"version":1,"played":1)", "it is not JSON"},
      {"[]", "it is not a JSON object"},
      {R"({"version":2,"played":1,"won":0,"currentStreak":0,"bestStreak":0})",
       "it was written by a later version (version 2)"},
      {R"({"played":1,"won":0,"currentStreak":0,"bestStreak":0})",
       "it names no version this game reads"},
      {R"({"version":1,"played":1,"won":5,"currentStreak":0,"bestStreak":0})",
       "its figures do not add up"},
      {R"({"version":1,"played":-3,"won":0,"currentStreak":0,"bestStreak":0})",
       "\"played\" is not a count"},
      {R"({"version":1,"played":1,"won":0,"currentStreak":0,"bestStreak":0,"lastCounted":"a/b"})",
       "\"lastCounted\" is not a game's name"},
  };
  for (const auto& [text, reason] : damaged) {
    // The temporary stream truncates the previous case's text and closes at the end of the
    // statement, so the read below sees the new text complete.
    std::ofstream(path) << text;
    const StatisticsRead read = readStatistics(path);
    EXPECT_EQ(read.statistics, Statistics{}) << text;
    EXPECT_EQ(read.refused, reason) << text;
  }
  EXPECT_FALSE(readStatistics(path).unread) << "a damaged file was read";
  std::filesystem::remove(path);
  // A file that could not be read is not damaged: it is said to be unread, with the system's error.
  std::filesystem::create_symlink("/proc/self/mem", path);
  // /proc/self/mem can be opened, but a read from its start meets unmapped memory and fails, which
  // gives a read error without a faulty disk.
  EXPECT_EQ(readStatistics(path).refused, "Input/output error");
  EXPECT_TRUE(readStatistics(path).unread);
  // Removes the link and not its target, leaving the path missing for the last two checks.
  std::filesystem::remove(path);
  EXPECT_EQ(readStatistics(path).statistics, Statistics{});
  EXPECT_EQ(readStatistics(path).refused, std::nullopt) << "a missing file is no fault";
}

}  // namespace
}  // namespace kestrance::hostkit::testing
