// SPDX-License-Identifier: MIT
// The search decides which cards go home without searching on its own compact state; the game
// decides it on its board. Along winning lines, where the foundations pass every mix of heights,
// the two must agree on every card that tops a column or the waste.
#include <gtest/gtest.h>

#include "compact_state.h"
#include "kestrance/game/dealt_board.h"
#include "kestrance/game/move.h"
#include "kestrance/game/safe_home.h"
#include "kestrance/solver/deals.h"
#include "kestrance/solver/game_moves.h"
#include "kestrance/solver/solver.h"

namespace kestrance::solver {
namespace {

TEST(SafeHomeAgreement, TheSearchsStateAndTheGamesBoardGiveOneVerdict) {
  int safe = 0, compared = 0;
  for (int deal = 0; deal < 12; ++deal) {
    const Deck deck = numberedDeck(deal);
    const Position start = dealtPosition(deck);
    const Result result = solve(start, {.states = 1'000'000, .seconds = 30});
    if (result.verdict != Verdict::Winnable) continue;
    game::Board board = game::dealtBoard(deck);
    for (const game::Move& move : gameMovesOf(start, result.steps)) {
      detail::Talon talon;
      const detail::CompactState state = detail::compactOf(positionOf(board), talon);
      for (std::int16_t pile = game::kFirstColumn; pile <= game::kWaste; ++pile) {
        if (pile == game::kStock || board.PileCount(pile) == 0) continue;
        const std::int16_t card = game::topOf(board, pile);
        const bool fits =
            state.foundation[static_cast<std::size_t>(suitOf(card))] == valueOf(card) - 1;
        const bool bySearch = board.faceUp(card) && fits && detail::safeHome(state, card);
        EXPECT_EQ(game::safeToMoveHome(board, card), bySearch)
            << "deal " << deal << ", card " << card;
        ++compared;
        safe += bySearch ? 1 : 0;
      }
      game::apply(board, move);
    }
  }
  // Worth something only if both answers came up often.
  EXPECT_GT(safe, 100);
  EXPECT_GT(compared - safe, 1000);
}

}  // namespace
}  // namespace kestrance::solver
