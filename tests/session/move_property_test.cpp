// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "kestrance/automation/status.h"
#include "kestrance/game/game_rules.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

// Random play through GamePlay's methods on our card engine. Around every call: each move a
// gesture reports is one of legalMoves of the board before the call, applying it to a copy of
// that board gives exactly the board after the call (its passes and score included), and a call
// that reports no move leaves the table as it was (only the gesture record may change). The board
// also agrees with the engine's table after every call, so apply is checked against the engine
// too. Played under each rule set: the rules are chosen before the first deal, and every later
// deal of the run keeps them.
class RandomPlay : public OurEngineTest {
 protected:
  static void playAtRandom(unsigned seed, const game::Rules& rules);
};

void RandomPlay::playAtRandom(unsigned seed, const game::Rules& rules) {
  GamePlay game;
  game::Session session;
  MoveLog log;
  session.addObserver(&log);
  ASSERT_EQ(game.InitializeGame(), automation::kSuccess);
  ASSERT_EQ(session.setRules(rules), automation::kSuccess);
  ASSERT_EQ(session.deal(1, game::dealOrder(game::orderedDeck(), static_cast<float>(seed))),
            automation::kSuccess);

  RandomPlayer player(seed);
  std::size_t reported = 0;
  std::array<std::size_t, 5> byKind{};
  const auto run = [&](const char* method, const RandomPlayer::Call& call) {
    const game::Board before = session.board();
    log.moves.clear();
    ASSERT_EQ(call(), automation::kSuccess)
        << method << ": " << automation::lastError().description;
    const game::Board& after = session.board();
    ASSERT_LE(log.moves.size(), 1u) << method << " made more than one move";
    ASSERT_EQ(after.rules, rules) << method << " played under other rules";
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
  for (int gesture = 0; gesture < 1500 && !::testing::Test::HasFatalFailure(); ++gesture) {
    player.playOne(game, run);
  }
  // The run played every kind of move the rules allow, not only refusals.
  for (std::size_t kind = 0; kind < byKind.size(); ++kind) {
    const auto k = static_cast<game::MoveKind>(kind);
    if (k == game::MoveKind::Turn && rules.turnAutomatically) {
      EXPECT_EQ(byKind[kind], 0u) << "a card was left face down to turn by a press";
    } else if (k == game::MoveKind::Recycle && game::redealLimit(rules) == 0) {
      EXPECT_EQ(byKind[kind], 0u) << "a recycle the rules forbid";
    } else {
      EXPECT_GT(byKind[kind], 0u) << "no move of kind " << kind;
    }
  }
  EXPECT_GT(reported, 300u);
}

class MovePropertyTest : public RandomPlay, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MovePropertyTest, EveryReportedMoveIsLegalAndAppliesToTheBoardAsTheGestureDid) {
  playAtRandom(GetParam(), game::Rules{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, MovePropertyTest, ::testing::Range(1u, 9u));

// The rule sets beside the default: each draw, each redeal limit, each scoring, each way of
// turning.
const game::Rules kRuleSets[] = {
    {3, game::Rules::kUnlimitedRedeals, game::Scoring::None, false},
    {1, 0, game::Scoring::Standard, true},
    {3, 2, game::Scoring::Standard, false},
    {1, 2, game::Scoring::Vegas, false},
    {3, game::Rules::kUnlimitedRedeals, game::Scoring::Vegas, true},
};

class RuleSetMovePropertyTest
    : public RandomPlay,
      public ::testing::WithParamInterface<std::tuple<game::Rules, unsigned>> {};

TEST_P(RuleSetMovePropertyTest, EveryReportedMoveIsLegalAndAppliesToTheBoardAsTheGestureDid) {
  playAtRandom(std::get<1>(GetParam()), std::get<0>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleSetMovePropertyTest,
                         ::testing::Combine(::testing::ValuesIn(kRuleSets),
                                            ::testing::Range(1u, 4u)),
                         [](const auto& info) {
                           const game::Rules& rules = std::get<0>(info.param);
                           std::string name = game::statisticsKey(rules) +
                                              (rules.turnAutomatically ? "-auto" : "") + "-" +
                                              std::to_string(std::get<1>(info.param));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace kestrance::session_testing
