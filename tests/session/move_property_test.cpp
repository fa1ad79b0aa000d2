// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "kestrance/automation/status.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

// Random play through GamePlay's methods on our card engine. Around every call: each move a
// gesture reports is one of legalMoves of the board before the call, applying it to a copy of
// that board gives exactly the board after the call, and a call that reports no move leaves the
// table as it was (only the gesture record may change). The board also agrees with the engine's
// table after every call, so apply is checked against the engine too.
class MovePropertyTest : public OurEngineTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MovePropertyTest, EveryReportedMoveIsLegalAndAppliesToTheBoardAsTheGestureDid) {
  GamePlay game;
  game::Session session;
  MoveLog log;
  session.addObserver(&log);
  ASSERT_EQ(game.InitializeGame(), automation::kSuccess);
  ASSERT_EQ(session.deal(1, game::dealOrder(game::orderedDeck(), static_cast<float>(GetParam()))),
            automation::kSuccess);

  RandomPlayer player(GetParam());
  std::size_t reported = 0;
  std::array<std::size_t, 5> byKind{};
  const auto run = [&](const char* method, const RandomPlayer::Call& call) {
    const game::Board before = session.board();
    log.moves.clear();
    ASSERT_EQ(call(), automation::kSuccess)
        << method << ": " << automation::lastError().description;
    const game::Board& after = session.board();
    ASSERT_LE(log.moves.size(), 1u) << method << " made more than one move";
    if (std::string_view(method) == "mnuDeal_Click") return;
    if (log.moves.empty()) {
      ASSERT_TRUE(sameTable(before, after)) << method << " changed the table without a move";
    } else {
      const game::Move m = log.moves.front();
      ASSERT_LE(game::legalMoves(before).size(), game::kMostMoves);
      ASSERT_TRUE(game::legalMoves(before).contains(m))
          << method << " made a move legalMoves did not offer: kind " << static_cast<int>(m.kind)
          << " from " << m.from << " to " << m.to << " count " << m.count;
      game::Board applied = before;
      game::apply(applied, m);
      ASSERT_TRUE(sameTable(applied, after)) << "apply differs from " << method;
      ASSERT_TRUE(applied == after) << "apply leaves another gesture record than " << method;
      ++reported;
      ++byKind[static_cast<std::size_t>(m.kind)];
    }
    ASSERT_TRUE(engineAgrees(after, table())) << "after " << method;
  };
  for (int gesture = 0; gesture < 1500 && !HasFatalFailure(); ++gesture) {
    player.playOne(game, run);
  }
  // The run played every kind of move, not only refusals.
  for (std::size_t kind = 0; kind < byKind.size(); ++kind) {
    EXPECT_GT(byKind[kind], 0u) << "no move of kind " << kind;
  }
  EXPECT_GT(reported, 300u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MovePropertyTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace kestrance::session_testing
