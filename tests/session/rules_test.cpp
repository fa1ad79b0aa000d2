// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "kestrance/automation/status.h"
#include "kestrance/game/dealt_board.h"
#include "kestrance/game/game_rules.h"
#include "kestrance/game/scoring.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

using automation::kSuccess;
using game::Move;
using game::Rules;
using game::Scoring;

constexpr std::int32_t kHdc = 1;
// The fields are the cards dealt at a time, the redeals allowed, the scoring, and whether a bared
// column card turns up with the move that bares it.
constexpr Rules kDrawThree{3, Rules::kUnlimitedRedeals, Scoring::None, false};

// Pile positions count from 1 at the bottom, so n = 1 is the waste card dealt earliest and n =
// PileCount is its top.
std::int16_t waste(const game::Board& b, std::int16_t n) { return b.Piles(game::kWaste, n); }

class RulesTest : public OurEngineTest {
 protected:
  void SetUp() override {
    // The base fixture registers the card engine that InitializeGame creates, so it has to run
    // first.
    OurEngineTest::SetUp();
    session.addObserver(&log);
    ASSERT_EQ(game.InitializeGame(), kSuccess);
  }

  // Passes the rules to this one deal and leaves the session's own choice alone. The same clock
  // gives the same deck order, so a test can repeat a deal under other rules. The log is emptied
  // last, so it holds just what the test does next. A failed ASSERT in a helper like this ends the
  // helper, not the test that called it.
  void dealUnder(const Rules& rules, float clock = 5.0f) {
    ASSERT_EQ(session.deal(kHdc, game::dealOrder(game::orderedDeck(), clock), rules), kSuccess);
    log.moves.clear();
  }
  // A press at a point of the table, and the release there.
  void click(float x, float y) {
    std::int16_t button = 1, shift = 0;
    ASSERT_EQ(game.Form_MouseDown(kHdc, button, shift, x, y), kSuccess);
    ASSERT_EQ(game.Form_MouseUp(kHdc, button, shift, x, y), kSuccess);
  }
  void clickOn(std::int16_t id) {
    // The id may be a card or a pile's slot symbol. The place is its top left corner, and the
    // offsets move the press inside the picture.
    const game::Place place = session.board().placeOf(id);
    click(static_cast<float>(place.x) + 35.0f, static_cast<float>(place.y) + 48.0f);
  }
  const game::Board& board() const { return session.board(); }
  // Inside the class this name hides the free function, so the call has to be qualified.
  std::int16_t waste(std::int16_t n) const { return session_testing::waste(board(), n); }

  // No link between the two objects is set up here: both act on the current thread's game. What
  // the gestures of one do shows in the other's board and reaches the log.
  GamePlay game;
  game::Session session;
  MoveLog log;
};

TEST_F(RulesTest, DrawThreeDealsThreeCardsFannedWithOnlyTheTopPlayable) {
  dealUnder(kDrawThree);
  // Read before the click, because the deal takes these cards off the stock. A fresh stock holds
  // 24, so its top is position 24 and the next two are 23 and 22.
  const std::array<std::int16_t, 3> dealt{board().Piles(game::kStock, 24),
                                          board().Piles(game::kStock, 23),
                                          board().Piles(game::kStock, 22)};
  clickOn(game::topOf(board(), game::kStock));
  ASSERT_EQ(log.moves, std::vector<Move>{Move::deal(3)});
  ASSERT_EQ(board().PileCount(game::kWaste), 3);
  ASSERT_EQ(board().PileCount(game::kStock), 21);
  // The slot symbol marks where the pile starts, so the three cards are expected at 0, 1 and 2 fan
  // steps to the right of it.
  const game::Place spot = board().placeOf(game::slotSymbolOf(game::kWaste));
  for (std::int16_t n = 1; n <= 3; ++n) {
    const std::int16_t card = waste(n);
    EXPECT_EQ(card, dealt[static_cast<std::size_t>(n - 1)]) << "the stock's top is dealt first";
    const auto& shown = table().state(static_cast<cards::CardId>(card));
    EXPECT_TRUE(shown.faceUp);
    EXPECT_EQ(shown.disabled, n < 3) << "only the top of the three can be pressed";
    EXPECT_EQ(shown.place.x, spot.x + game::kWasteFanStep * (n - 1));
    EXPECT_EQ(shown.place.y, spot.y);
  }

  // A press on the strip the second card shows finds nothing to pick up.
  std::int16_t button = 1, shift = 0;
  // The second card starts one fan step from the slot and the third covers it from two steps on,
  // so a point 4 past its left edge lies on the part still in view.
  float x = static_cast<float>(spot.x + game::kWasteFanStep) + 4.0f;
  float y = static_cast<float>(spot.y) + 48.0f;
  ASSERT_EQ(game.Form_MouseDown(kHdc, button, shift, x, y), kSuccess);
  EXPECT_EQ(board().PickedUp, 0);
  // Releases the button even though nothing was picked up, so that the click below starts from a
  // finished gesture.
  ASSERT_EQ(game.Form_MouseUp(kHdc, button, shift, x, y), kSuccess);

  // The next deal squares the three it covers and fans its own.
  clickOn(game::topOf(board(), game::kStock));
  ASSERT_EQ(board().PileCount(game::kWaste), 6);
  for (std::int16_t n = 1; n <= 6; ++n) {
    const auto& shown = table().state(static_cast<cards::CardId>(waste(n)));
    // Cards 1 to 3 lie square on the slot at step 0; cards 4, 5 and 6 get steps 0, 1 and 2.
    const int step = n <= 3 ? 0 : n - 4;
    EXPECT_EQ(shown.place.x, spot.x + game::kWasteFanStep * step) << "waste card " << n;
  }
}

// The stock's last cards, fewer than three, are dealt as they are, fanned as far as they go.
TEST(RulesBoardTest, DrawThreeDealsWhatIsLeftOfTheStock) {
  game::Board b = game::dealtBoard(game::orderedDeck(), kDrawThree);
  b.PileCount(game::kStock) = 2;  // the stock's bottom two, as if the rest were dealt
  const game::MoveList moves = game::legalMoves(b);
  ASSERT_TRUE(moves.contains(Move::deal(2)));
  EXPECT_FALSE(moves.contains(Move::deal(3)));
  game::apply(b, Move::deal(2));
  EXPECT_EQ(b.PileCount(game::kStock), 0);
  ASSERT_EQ(b.PileCount(game::kWaste), 2);
  // This board was made without an engine's table and its waste starts at x 0, so the fan offsets
  // are the places themselves.
  EXPECT_EQ(b.placeOf(waste(b, 1)).x, 0);
  EXPECT_EQ(b.placeOf(waste(b, 2)).x, game::kWasteFanStep);
  EXPECT_EQ(b.CurrentCard, waste(b, 1)) << "the pressed card is the stock's top, dealt first";
}

// How many times the waste goes back into the stock before the rules refuse (5 stands for "no
// limit found").
int recyclesAllowed(const Rules& rules) {
  game::Board b = game::dealtBoard(game::orderedDeck(), rules);
  int recycles = 0;
  while (recycles < 5) {
    while (b.PileCount(game::kStock) > 0) {
      // The minimum keeps a last, smaller packet legal. With 24 cards, a pass is 24 deals in draw
      // one and 8 in draw three.
      game::apply(b, Move::deal(std::min(rules.drawCount, b.PileCount(game::kStock))));
    }
    const Move back = Move::recycle(b.PileCount(game::kWaste));
    // A used-up limit shows as the recycle missing from the legal moves. With 2 redeals, two
    // recycles pass, the third is not offered and the result is 2. The move names the size of the
    // whole waste.
    if (!game::legalMoves(b).contains(back)) break;
    game::apply(b, back);
    ++recycles;
  }
  return recycles;
}

TEST(RulesBoardTest, PassLimits) {
  struct Case {
    Rules rules;
    // One less than the passes through the stock: three passes give 2, a single pass gives 0.
    int recycles;
  };
  const Case cases[] = {
      {{1, Rules::kUnlimitedRedeals, Scoring::None, false}, 5},
      {{3, Rules::kUnlimitedRedeals, Scoring::Standard, false}, 5},
      {{1, 2, Scoring::None, false}, 2},
      {{3, 2, Scoring::None, false}, 2},
      {{1, 0, Scoring::Standard, false}, 0},
      {{3, 0, Scoring::None, false}, 0},
      // Vegas: one pass in draw one, three in draw three; a stricter choice stands.
      {{1, Rules::kUnlimitedRedeals, Scoring::Vegas, false}, 0},
      {{3, Rules::kUnlimitedRedeals, Scoring::Vegas, false}, 2},
      {{3, 0, Scoring::Vegas, false}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recyclesAllowed(c.rules), c.recycles) << game::rulesText(c.rules);
  }
}

TEST_F(RulesTest, APressOnTheEmptyStockDoesNothingOnceTheRedealsAreUsedUp) {
  dealUnder({1, 0, Scoring::None, false});
  // One card at a time, 24 deals empty the stock exactly.
  for (int n = 0; n < 24; ++n) ASSERT_EQ(session.perform(kHdc, Move::deal()), kSuccess);
  log.moves.clear();
  // An empty stock has no top card to aim at, so the press goes to its slot symbol.
  clickOn(game::slotSymbolOf(game::kStock));
  EXPECT_TRUE(log.moves.empty());
  EXPECT_EQ(board().PileCount(game::kWaste), 24);
  // The limit holds for a move performed directly too, not just for the press.
  EXPECT_NE(session.perform(kHdc, Move::recycle(24)), kSuccess);
}

// A deal whose first legal move carries a column's face-up card off the face-down ones below.
std::optional<std::pair<float, Move>> dealWithABaringMove() {
  // Tries clocks 0 to 499 and returns the first fitting move with its clock, or nothing, which the
  // caller asserts against. On a fresh deal column 1 holds a single card, so leaving it bares
  // nothing; hence the source must be column 2 or higher.
  for (int clock = 0; clock < 500; ++clock) {
    const game::Board b =
        game::dealtBoard(game::dealOrder(game::orderedDeck(), static_cast<float>(clock)));
    for (const Move& m : game::legalMoves(b)) {
      if (m.kind == game::MoveKind::Block && game::isColumn(m.from) && m.from > 1 &&
          game::isColumn(m.to)) {
        return std::pair{static_cast<float>(clock), m};
      }
    }
  }
  return std::nullopt;
}

TEST_F(RulesTest, AutomaticTurningTurnsTheBaredCardWithTheMoveThatBaresIt) {
  const auto found = dealWithABaringMove();
  ASSERT_TRUE(found);
  const auto [clock, move] = *found;
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "turned automatically" : "turned by a press");
    // Both rounds deal from the same clock, so the move found stays legal and only the turning
    // differs.
    dealUnder({1, Rules::kUnlimitedRedeals, Scoring::Standard, automatic}, clock);
    // The card directly under the top, read before the move changes the count: in a column of 4 it
    // is position 3.
    const std::int16_t bared = board().Piles(move.from, board().PileCount(move.from) - 1);
    const game::Board before = board();
    ASSERT_EQ(session.perform(kHdc, move), kSuccess);
    EXPECT_EQ(log.moves, std::vector<Move>{move}) << "one move, the turn inside it";
    EXPECT_EQ(board().faceUp(bared), automatic);
    EXPECT_EQ(table().state(static_cast<cards::CardId>(bared)).faceUp, automatic);
    EXPECT_EQ(board().score, automatic ? 5 : 0) << "turning a card earns 5";
    // Applying the move to a copy of the earlier board must give the session's board, so the
    // automatic turn has to be part of apply itself.
    game::Board applied = before;
    game::apply(applied, move);
    EXPECT_TRUE(applied == board());
    EXPECT_TRUE(engineAgrees(board(), table()));
    // A turn is still on offer only if the bared card was left face down.
    EXPECT_EQ(game::legalMoves(board()).contains(Move::turn(move.from)), !automatic);
  }
}

// The points of each kind of move under each scoring, the table docs/rules.md gives.
TEST(ScoringTest, EachMoveEarnsItsPoints) {
  const Rules none{};
  const Rules standard1{1, Rules::kUnlimitedRedeals, Scoring::Standard, false};
  const Rules standard3{3, Rules::kUnlimitedRedeals, Scoring::Standard, false};
  const Rules vegas{3, Rules::kUnlimitedRedeals, Scoring::Vegas, false};
  struct Case {
    const char* what;
    Rules rules;
    Move move;
    // Whether the move also turned a card up. pointsFor gets no board, so the caller has to tell
    // it.
    bool turned;
    std::int32_t points;
  };
  // Piles 1 to 7 are the columns, 9 is the waste and 10 to 13 are the foundations. A turn adds to
  // the move's own points under standard scoring: 10 for the foundation and 5 for the turn make
  // 15.
  const Case cases[] = {
      {"waste to column", standard1, Move::block(9, 3, 1), false, 5},
      {"waste to foundation (drop)", standard1, Move::block(9, 10, 1), false, 10},
      {"waste to foundation (double-click)", standard1, Move::toFoundation(9, 11), false, 10},
      {"column to foundation", standard1, Move::toFoundation(4, 12), false, 10},
      {"column to foundation, baring a card turned", standard1, Move::toFoundation(4, 12), true,
       15},
      {"column to column", standard1, Move::block(2, 5, 3), false, 0},
      {"column to column, baring a card turned", standard1, Move::block(2, 5, 3), true, 5},
      {"turning a card", standard1, Move::turn(6), true, 5},
      {"foundation to column", standard1, Move::block(13, 1, 1), false, -15},
      {"foundation to foundation", standard1, Move::toFoundation(10, 11), false, 0},
      {"a deal", standard3, Move::deal(3), false, 0},
      {"a recycle in draw one", standard1, Move::recycle(24), false, -100},
      {"a recycle in draw three", standard3, Move::recycle(24), false, -20},
      {"Vegas: a card home", vegas, Move::block(9, 10, 1), false, 5},
      {"Vegas: a card home by double-click", vegas, Move::toFoundation(3, 10), true, 5},
      {"Vegas: a card back off a foundation", vegas, Move::block(10, 3, 1), false, -5},
      {"Vegas: a turn", vegas, Move::turn(3), true, 0},
      {"Vegas: a recycle", vegas, Move::recycle(20), false, 0},
      {"no scoring", none, Move::toFoundation(9, 10), false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::pointsFor(c.rules, c.move, c.turned), c.points) << c.what;
  }
}

TEST(ScoringTest, TheStartAndTheEnd) {
  const Rules standard{1, Rules::kUnlimitedRedeals, Scoring::Standard, false};
  const Rules vegas{1, Rules::kUnlimitedRedeals, Scoring::Vegas, false};
  EXPECT_EQ(game::startingScore(standard), 0);
  EXPECT_EQ(game::startingScore(vegas), -52) << "a Vegas deal costs 52";
  EXPECT_EQ(game::dealtBoard(game::orderedDeck(), vegas).score, -52);
  // A standard score never falls below 0; a Vegas one may.
  game::Board b = game::dealtBoard(game::orderedDeck(), standard);
  // This recycle costs 100 in draw one, but the score starts at 0 and stays there.
  game::addPoints(b, Move::recycle(24), false);
  EXPECT_EQ(b.score, 0);
  b = game::dealtBoard(game::orderedDeck(), vegas);
  game::addPoints(b, Move::block(10, 3, 1), false);
  // The 52 paid for the deal and 5 for the card taken back off a foundation.
  EXPECT_EQ(b.score, -57);
  // The time bonus of a standard win.
  EXPECT_EQ(game::timeBonus(standard, 100.0), 7000);
  EXPECT_EQ(game::timeBonus(standard, 29.9), 0) << "no bonus under 30 seconds";
  EXPECT_EQ(game::timeBonus(vegas, 100.0), 0);
}

TEST(RulesValueTest, NamesAndChoices) {
  EXPECT_EQ(game::statisticsKey(Rules{}), "draw1");
  // Automatic turning is on here, yet the key has no part for it, so games with and without it
  // share one key.
  EXPECT_EQ(game::statisticsKey({3, 2, Scoring::Vegas, true}), "draw3-redeals2-vegas");
  EXPECT_TRUE(game::isPlayable(Rules{}));
  EXPECT_FALSE(game::isPlayable({2, 0, Scoring::None, false}));
  EXPECT_FALSE(game::isPlayable({1, 1, Scoring::None, false}));
}

TEST_F(RulesTest, TheSessionRefusesRulesNoPlayerCanChoose) {
  EXPECT_NE(session.setRules({2, 0, Scoring::None, false}), kSuccess);
  // A refused choice must leave the earlier rules in force, here the defaults.
  EXPECT_EQ(session.rules(), Rules{});
  ASSERT_EQ(session.setRules(kDrawThree), kSuccess);
  // This call takes no rules, so the board can only get them from the session.
  ASSERT_EQ(game.mnuDeal_Click(kHdc), kSuccess);
  EXPECT_EQ(board().rules, kDrawThree) << "mnuDeal_Click deals under the session's rules";
}

}  // namespace
}  // namespace kestrance::session_testing
