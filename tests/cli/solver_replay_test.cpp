// SPDX-License-Identifier: MIT
// Every line the solver finds is played through the game's nine methods as gestures on our card
// engine, with the auditor after every call, until the winning display starts.
#include <gtest/gtest.h>

#include "cli/table_position.h"
#include "kestrance/game/session.h"
#include "kestrance/solver/deals.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/notation.h"
#include "kestrance/solver/solver.h"
#include "play_fixture.h"

namespace kestrance::cli::testing {
namespace {

using solver::Step;
using solver::StepKind;

class SolverReplayTest : public PlayTest, public ::testing::WithParamInterface<int> {
 protected:
  // One step as a player makes it: the stock and turns are clicks, a card goes home by a
  // double-click or a drag in turn, and every other move is a drag.
  void play(const Step& step, bool doubleClickHome) {
    const TableSight s = sight();
    switch (step.kind) {
      case StepKind::Draw:
        click(gripOf(s.top(TableSight::kStock)));
        return;
      case StepKind::Recycle:
        click(gripOf(TableSight::symbolOf(TableSight::kStock)));
        return;
      case StepKind::Turn:
        click(gripOf(step.card));
        return;
      case StepKind::Move:
        if (step.to >= TableSight::kFirstFoundation && doubleClickHome) {
          doubleClick(gripOf(step.card));
        } else {
          dragOnto(step.card, step.to);
        }
        return;
    }
  }
};

TEST_P(SolverReplayTest, WinningLinePlaysThroughGesturesToTheWinningDisplay) {
  const int deal = GetParam();
  session.setClock(static_cast<float>(deal));
  ASSERT_EQ(session.initializeGame(), automation::kSuccess);
  ASSERT_EQ(session.deal(), automation::kSuccess);
  solver::Position expected = solver::dealtPosition(solver::numberedDeck(deal));
  ASSERT_EQ(positionOf(sight()), expected) << "the solver's deal differs from the game's";
  const game::Session game;  // the board of this thread, which the gestures play on
  ASSERT_EQ(solver::positionOf(game.board()), expected);

  const solver::Result result = solver::solve(expected, {.states = 2'000'000, .seconds = 20});
  ASSERT_EQ(result.verdict, solver::Verdict::Winnable);
  bool doubleClickHome = true;
  for (std::size_t i = 0; i < result.steps.size(); ++i) {
    const Step& step = result.steps[i];
    ASSERT_FALSE(table().winDisplay().isRunning()) << "won before step " << i;
    EXPECT_TRUE(game.legalMoves().contains(solver::gameMoveOf(expected, step)))
        << "step " << i << " (" << solver::stepText(step) << ") is not one of the game's moves";
    play(step, doubleClickHome);
    if (step.kind == StepKind::Move && step.to >= TableSight::kFirstFoundation) {
      doubleClickHome = !doubleClickHome;
    }
    ASSERT_TRUE(solver::applyStep(expected, step)) << "step " << i;
    ASSERT_EQ(positionOf(sight()), expected)
        << "step " << i << " (" << solver::stepText(step) << ") did something else";
    ASSERT_EQ(solver::positionOf(game.board()), expected) << "step " << i;
  }
  EXPECT_TRUE(solver::isWon(expected));
  EXPECT_TRUE(table().winDisplay().isRunning());
}

// Deals with short and long searches, recycles, foundation cards brought back down; 873 is won
// only once splits of a run that bare nothing going home are no longer searched.
INSTANTIATE_TEST_SUITE_P(NumberedDeals, SolverReplayTest,
                         ::testing::Values(0, 1, 3, 12, 17, 24, 873),
                         [](const auto& info) { return "deal" + std::to_string(info.param); });

}  // namespace
}  // namespace kestrance::cli::testing
