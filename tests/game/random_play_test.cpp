// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/game/board.h"
#include "kestrance/game/game_rules.h"
#include "kestrance/game/session.h"

namespace kestrance::testing {
namespace {

// Long runs of gestures with the engine's answers drawn at random, mostly what a player could
// reach (pile tops, face-up column cards, empty piles' symbols) and sometimes any enabled id. The
// auditor runs after every call; every call must succeed.
class RandomPlayTest : public GameFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  // The list starts with 0, so it is never empty for pick. A column's loop stops below PileCount
  // because topOf has already added the top: with five cards, the upper three face up, topOf gives
  // the fifth and the loop the third and fourth.
  std::int16_t reachable() {
    std::vector<std::int16_t> ids{0};
    for (std::int16_t p = 1; p <= 13; ++p) {
      ids.push_back(game::topOf(gameBoard(), p));
      if (p <= 7) {
        for (std::int16_t i = 1; i < gameBoard().PileCount(p); ++i) {
          if (engine().state(gameBoard().Piles(p, i)).faceUp)
            ids.push_back(gameBoard().Piles(p, i));
        }
      }
    }
    return pick(ids);
  }
  // Ids 53 to 113 are never drawn. Unlike reachable, this can name a card that lies covered in its
  // pile.
  std::int16_t anyEnabled() {
    std::vector<std::int16_t> ids;
    for (std::int16_t id = 1; id <= 126; ++id) {
      if ((id <= 52 || id >= 114) && !engine().state(id).disabled) ids.push_back(id);
    }
    return pick(ids);
  }
  // The list must hold at least one id: size() - 1 on an empty one would wrap round to a huge
  // upper bound.
  std::int16_t pick(const std::vector<std::int16_t>& ids) {
    return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
  }
  std::int16_t target() { return chance(0.8) ? reachable() : anyEnabled(); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }

  // ASSERT_EQ needs a void function and returns from this one only, so a failed status skips the
  // audit but does not stop the caller.
  void check(Status status, const char* what, int step) {
    ASSERT_EQ(status, kSuccess) << what << " at step " << step << ": "
                                << automation::lastError().description;
    const auto findings = auditFindings();
    std::string calls;
    if (!findings.empty()) {
      for (const auto& c : engine().calls) calls += "\n  " + c;
    }
    ASSERT_EQ(findings, "") << "after " << what << " at step " << step << calls;
  }

  void playUnder(unsigned seed, const game::Rules& rules);

  // Every draw of a run comes from this one generator, so a seed repeats its run, and one draw
  // more or less changes all that follows it.
  std::mt19937 random;
};

TEST_P(RandomPlayTest, KeepsBoardAndEngineInStep) { playUnder(GetParam(), game::Rules{}); }

void RandomPlayTest::playUnder(unsigned seed, const game::Rules& rules) {
  random.seed(seed);
  // Each seed starts at a clock of its own: 97 for seed 1, 1164 for seed 12.
  host->clock = static_cast<float>(seed) * 97.0f;
  ASSERT_EQ(game::Session().setRules(rules), kSuccess);
  initializeAndDeal();
  ASSERT_EQ(gameBoard().rules, rules);
  int foundationMoves = 0;
  for (int step = 0; step < 3000; ++step) {
    const int before = gameBoard().PileCount(10) + gameBoard().PileCount(11) +
                       gameBoard().PileCount(12) + gameBoard().PileCount(13);
    // The engine's answer must be queued before the press that asks for it.
    engine().initDragResults.push_back(target());
    check(game.Form_MouseDown(hdc, button, shift, x, y), "press", step);
    if (chance(0.15)) {
      check(release(), "click release", step);
      check(doubleClick(), "double-click", step);
    } else {
      const int moves = std::uniform_int_distribution<int>(0, 3)(random);
      for (int m = 0; m < moves; ++m) check(move(), "move", step);
      // The drop's answer is queued after the moves and cleared after the release, so an unused
      // one cannot reach a later gesture.
      engine().endBlockDragResults.push_back(target());
      check(game.Form_MouseUp(hdc, button, shift, x, y), "release", step);
      engine().endBlockDragResults.clear();
    }
    engine().initDragResults.clear();
    // Between gestures no card may be held, whichever branch ran.
    ASSERT_EQ(gameBoard().PickedUp, 0);
    ASSERT_EQ(gameBoard().Dragging, 0);
    const int after = gameBoard().PileCount(10) + gameBoard().PileCount(11) +
                      gameBoard().PileCount(12) + gameBoard().PileCount(13);
    // Counts steps that raised the total, not cards. It comes before the deal below, and the next
    // step reads its own starting total after that deal.
    if (after > before) ++foundationMoves;
    // Deals anew after steps 499, 999 and so on up to 2999.
    if (step % 500 == 499) {
      host->clock += 1.0f;
      check(game.mnuDeal_Click(hdc), "deal", step);
    }
    engine().clearCalls();
  }
  // The run played, not only refused: cards reached the foundations.
  EXPECT_GT(foundationMoves, 0);
}

// Range leaves out its end, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Range(1u, 13u));

// The same under each other rule set, its seeds a few of the default's.
class RuleSetRandomPlayTest : public RandomPlayTest {};

TEST_P(RuleSetRandomPlayTest, KeepsBoardAndEngineInStepUnderEachRuleSet) {
  const game::Rules ruleSets[] = {
      {3, game::Rules::kUnlimitedRedeals, game::Scoring::None, false},
      {3, 2, game::Scoring::Standard, true},
      {1, 0, game::Scoring::Vegas, true},
      {3, 0, game::Scoring::Vegas, false},
  };
  for (const game::Rules& rules : ruleSets) {
    SCOPED_TRACE(game::rulesText(rules));
    // playUnder seeds the generator again, so each rule set starts from the same random sequence.
    playUnder(GetParam(), rules);
    // A fatal failure inside playUnder returns only from there; without this the next rule set
    // would still run.
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RuleSetRandomPlayTest, ::testing::Range(1u, 4u));

}  // namespace
}  // namespace kestrance::testing
