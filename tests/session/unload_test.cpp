// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "kestrance/automation/status.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

using automation::kSuccess;

constexpr std::int32_t kHdc = 1;

// A host that plays one game after another in one process starts each as the first: after
// unload the board is a fresh value and there is no engine until the next InitializeGame.
TEST_F(OurEngineTest, UnloadPutsTheThreadsGameBackAsItIsWhenLoaded) {
  GamePlay game;
  game::Session session;
  ASSERT_EQ(session.setRules({3, 2, game::Scoring::Vegas, true}), kSuccess);
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(kHdc), kSuccess);
  ASSERT_FALSE(session.board() == game::Board{});

  game::Session::unload();

  EXPECT_TRUE(session.board() == game::Board{});
  EXPECT_EQ(session.rules(), game::Rules{}) << "the next game is the default's again";
  EXPECT_EQ(game.mnuDeal_Click(kHdc), automation::statusOf(automation::ErrorNumber::ObjectNotSet));
  EXPECT_EQ(game.InitializeGame(), kSuccess);
  EXPECT_EQ(game.mnuDeal_Click(kHdc), kSuccess);
}

}  // namespace
}  // namespace kestrance::session_testing
