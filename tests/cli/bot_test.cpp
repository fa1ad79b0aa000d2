// SPDX-License-Identifier: MIT
#include "cli/bot.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kestrance::cli::testing {
namespace {

struct BotCase {
  int screenWidth;
  int games;
};

class BotTest : public ::testing::TestWithParam<BotCase> {};

// The bot plays only through gestures at pixel points, with the auditor after every call; it
// stops at the first gesture that does not do what the table said it would, and a game that
// fills the foundations counts as won only once the winning display has started.
TEST_P(BotTest, PlaysDealAfterDealWithEveryInvariantKept) {
  SessionOptions options;
  options.screenWidthPixels = GetParam().screenWidth;
  options.clock = 1000.0f;
  options.auditing = Auditing::AfterEveryCall;
  std::ostringstream messages, trace, progress;
  Session session(options, messages, trace);

  BotRun run;
  try {
    run = playGames(session, GetParam().games, std::nullopt, progress);
  } catch (const std::exception& e) {
    const std::string log = progress.str();
    FAIL() << e.what() << "\nafter:\n" << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  }
  EXPECT_EQ(run.played, GetParam().games);
  EXPECT_GT(run.won, 0);
  EXPECT_LT(run.won, run.played);
}

INSTANTIATE_TEST_SUITE_P(Screens, BotTest,
                         ::testing::Values(BotCase{800, 1000}, BotCase{640, 100},
                                           BotCase{1280, 100}, BotCase{480, 20}, BotCase{400, 20},
                                           BotCase{250, 20}),
                         [](const auto& info) {
                           return std::to_string(info.param.games) + "DealsAt" +
                                  std::to_string(info.param.screenWidth) + "Pixels";
                         });

}  // namespace
}  // namespace kestrance::cli::testing
