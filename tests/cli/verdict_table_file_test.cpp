// SPDX-License-Identifier: MIT
#include "cli/verdict_table_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kestrance/solver/verdict_table.h"

namespace kestrance::cli {
namespace {

// Writes census records to a packed verdict file, reads the bytes back and looks deals up in them
// with verdictIn. The second test covers the two refusals, a deal number out of range and a path
// that cannot be opened, which both raise CensusError.
TEST(VerdictTableFile, WritesTheCensusVerdictsTwoBitsADeal) {
  const auto path = std::filesystem::temp_directory_path() / "kestrance-verdicts-test.bin";
  writeVerdictTable({{.deal = 7, .verdict = solver::Verdict::Winnable},
                     {.deal = 86'399, .verdict = solver::Verdict::Unwinnable},
                     {.deal = 8, .verdict = solver::Verdict::Undecided}},
                    path.string());
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> table{std::istreambuf_iterator<char>(in), {}};
  // Removed before the assertions, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  // The size is fixed, however few deals the records name.
  ASSERT_EQ(table.size(), solver::kVerdictTableBytes);
  EXPECT_EQ(solver::verdictIn(table, 7), solver::Verdict::Winnable);
  EXPECT_EQ(solver::verdictIn(table, 86'399), solver::Verdict::Unwinnable);
  EXPECT_EQ(solver::verdictIn(table, 8), solver::Verdict::Undecided);
  // Deal 0 was in no record; a deal left out reads the same as one recorded as undecided.
  EXPECT_EQ(solver::verdictIn(table, 0), solver::Verdict::Undecided);
}

TEST(VerdictTableFile, RefusesADealBeyondTheNumberedOnesAndAnUnwritablePath) {
  // The last numbered deal is 86'399, so 86'400 is the first one refused.
  EXPECT_THROW(writeVerdictTable({{.deal = 86'400}}, "/tmp/kestrance-never-written.bin"),
               CensusError);
  // The refusal must leave no file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists("/tmp/kestrance-never-written.bin"));
  EXPECT_THROW(writeVerdictTable({{.deal = 1}}, "/nonexistent-kestrance-folder/v.bin"),
               CensusError);
}

}  // namespace
}  // namespace kestrance::cli
