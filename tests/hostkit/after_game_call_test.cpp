// SPDX-License-Identifier: MIT
#include "common/after_game_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrance::hostkit {
namespace {

TEST(AfterGameCall, WorkRunsAtOnceWhenNoCallIsUnderWay) {
  std::vector<std::string> seen;
  afterGameCall([&] { seen.emplace_back("work"); });
  EXPECT_EQ(seen, std::vector<std::string>{"work"});
}

TEST(AfterGameCall, WorkWaitsForTheOutermostCallAndRunsInOrder) {
  std::vector<std::string> seen;
  {
    const GameCallUnderWay outer;
    afterGameCall([&] { seen.emplace_back("first"); });
    {
      const GameCallUnderWay inner;
      afterGameCall([&] { seen.emplace_back("second"); });
    }
    EXPECT_TRUE(seen.empty()) << "an inner call's return runs nothing";
    seen.emplace_back("call returns");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"call returns", "first", "second"}));
}

// Work held may hand over more, or call the game again: all of it runs after what was held
// before it, once, and nothing is left for the next call.
TEST(AfterGameCall, WorkHandedOverByHeldWorkRunsAfterIt) {
  std::vector<std::string> seen;
  {
    const GameCallUnderWay call;
    afterGameCall([&] {
      seen.emplace_back("a");
      afterGameCall([&] { seen.emplace_back("c"); });
      const GameCallUnderWay again;
      afterGameCall([&] { seen.emplace_back("d"); });
    });
    afterGameCall([&] { seen.emplace_back("b"); });
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
  { const GameCallUnderWay next; }
  EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace kestrance::hostkit
