// SPDX-License-Identifier: MIT
// `kestrance solve --deal N`: the answer from the table of numbered deals, decided or not, and
// the search only when asked.
#include "cli/solve_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kestrance::cli {
namespace {

struct TableCase {
  int deal;
  bool json;
  int exit;
  const char* out;
};

class SolveFromTable : public ::testing::TestWithParam<TableCase> {};

// Deal 9 is unwinnable and deal 1 winnable; the table here says so of 7 and 8 instead, so an
// answer that came from a search, not the table, shows.
TEST_P(SolveFromTable, AnswersFromTheTableAndSaysWhenItHasNotDecided) {
  const auto table =
      solver::packVerdicts({{7, solver::Verdict::Winnable}, {8, solver::Verdict::Unwinnable}});
  SolveRequest request;
  request.deal = GetParam().deal;
  request.json = GetParam().json;
  request.verdicts = table;
  std::ostringstream out, errors;
  EXPECT_EQ(solveOne(request, out, errors), GetParam().exit);
  EXPECT_EQ(out.str(), GetParam().out);
  EXPECT_EQ(errors.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Deals, SolveFromTable,
    ::testing::Values(
        TableCase{7, false, 0,
                  "verdict: winnable\nfrom the table of numbered deals (--search for a winning "
                  "line)\n"},
        TableCase{8, false, 0,
                  "verdict: unwinnable\nfrom the table of numbered deals (--search for a winning "
                  "line)\n"},
        TableCase{9, false, 1,
                  "verdict: undecided\nthe table of numbered deals has not decided deal 9 yet "
                  "(--search to search for a verdict)\n"},
        TableCase{7, true, 0, "{\"from\":\"table\",\"verdict\":\"winnable\"}\n"},
        TableCase{9, true, 1, "{\"from\":\"table\",\"verdict\":\"undecided\"}\n"}),
    [](const auto& info) {
      return "Deal" + std::to_string(info.param.deal) + (info.param.json ? "Json" : "Text");
    });

TEST(SolveFromTable, SearchesADealTheTableLeftUndecidedOnlyWhenAsked) {
  SolveRequest request;
  request.deal = 9;
  request.json = true;
  request.search = true;
  request.verdicts = solver::packVerdicts({});
  std::ostringstream out, errors;
  EXPECT_EQ(solveOne(request, out, errors), 0);
  EXPECT_NE(out.str().find("\"verdict\":\"unwinnable\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"states\":"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kestrance::cli
