// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/game/session.h"
#include "win_log.h"

namespace kestrance::testing {
namespace {

// Checks what a double-click does with the card pressed last, which CurrentCard holds: whether it
// moves to one of the foundations, piles 10 to 13. The foundations are tested in rising order with
// six engine reads each, and the testing goes on after a move. SetUp deals a table, the tests
// rearrange it with placeOnTop, and then either a press or a directly set CurrentCard chooses the
// card. The outcome is read from the pile counts, the engine's call log and the auditor.
class DoubleClickTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    initializeAndDeal();
    for (std::int16_t f = 123; f <= 126; ++f) {
      // The four symbols go to x 365, 474, 583 and 692. A moved card is dealt at its foundation
      // symbol's place, so the expected DealCard text below depends on these numbers.
      engine().state(f).x = 365 + 109 * (f - 123);
      engine().state(f).y = 10;
    }
  }
  // A press on the card and then the double-click, as the host forwards them.
  Status clickTwice(std::int16_t c) {
    // The first step that fails ends the sequence and gives its status, so one assertion on the
    // result covers all three steps.
    if (const auto s = pressOn(c); s != kSuccess) return s;
    if (const auto s = release(); s != kSuccess) return s;
    return doubleClick();
  }
};

TEST_F(DoubleClickTest, AnAceGoesToTheFirstFoundationOnly) {
  const std::int16_t ace = card(2, 1);
  placeOnTop(ace, 3);
  // Read before the move: afterwards pile 3 is one card shorter and this card is its top.
  const std::int16_t uncovered = gameBoard().Piles(3, gameBoard().PileCount(3) - 1);
  ASSERT_EQ(pressOn(ace), kSuccess);
  ASSERT_EQ(release(), kSuccess);
  // The log is cleared between the release and the double-click, so the steps are written out here
  // in place of clickTwice.
  engine().clearCalls();
  ASSERT_EQ(doubleClick(), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(10), 1);
  EXPECT_EQ(gameBoard().PileCount(11) + gameBoard().PileCount(12) + gameBoard().PileCount(13), 0);
  EXPECT_TRUE(engine().state(123).disabled);
  EXPECT_EQ(engine().state(ace).user3, 10);
  EXPECT_EQ(engine().state(ace).user4, 1);
  EXPECT_EQ(engine().state(ace).x, 365);

  const auto a = std::to_string(ace), u = std::to_string(uncovered);
  // The symbol about to be covered is disabled first, then the ace gets its new user values and is
  // lifted off, and only then is the card beneath it enabled and unblocked. The place to deal to
  // is read from the foundation's symbol.
  const std::vector<std::string> move{"GetUser3(" + a + ")",
                                      "GetUser3(123)",
                                      "SetCardDisabled(123, b-1)",
                                      "SetUser3(" + a + ", 10)",
                                      "SetUser4(" + a + ", 1)",
                                      "RemoveCard(&77L, " + a + ")",
                                      "SetCardDisabled(" + u + ", b0)",
                                      "SetCardIsBlocked(" + u + ", b0)",
                                      "GetCardX(123)",
                                      "GetCardY(123)",
                                      "DealCard(&77L, " + a + ", 365, 10)"};
  const std::vector<std::string> reads{
      "GetCardSuit(123)",        "GetCardSuit(" + a + ")",      "GetCardValue(123)",
      "GetCardValue(" + a + ")", "GetCardIsBlocked(" + a + ")", "GetCardStatus(" + a + ")"};
  // Six reads for foundation 10, the 11 calls of the move, then 18 reads for foundations 11 to 13,
  // 35 in all. Those three are empty too, yet the ace must not travel on to them.
  ASSERT_EQ(engine().calls.size(), reads.size() * 4 + move.size());
  EXPECT_EQ(std::vector<std::string>(engine().calls.begin(), engine().calls.begin() + 6), reads);
  EXPECT_EQ(std::vector<std::string>(engine().calls.begin() + 6, engine().calls.begin() + 17),
            move);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DoubleClickTest, AnAceSkipsAFoundationThatHoldsCards) {
  placeOnTop(card(0, 1), 10);
  const std::int16_t ace = card(1, 1);
  placeOnTop(ace, 9);
  // Foundation 10 is tested first but already holds an ace, so this one, lying on the waste, goes
  // to 11.
  ASSERT_EQ(clickTwice(ace), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(11), 1);
  EXPECT_EQ(gameBoard().Piles(11, 1), ace);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DoubleClickTest, ACardOneHigherOfTheSuitGoesOnItsFoundation) {
  placeOnTop(card(1, 1), 12);
  placeOnTop(card(1, 2), 12);
  const std::int16_t three = card(1, 3);
  placeOnTop(three, 5);
  // Foundations 10 and 11 are empty and tested first, but the three passes them by and lands on
  // the two of its suit in 12.
  ASSERT_EQ(clickTwice(three), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(12), 3);
  // A card covered on a foundation is disabled, as the symbol is under an ace.
  EXPECT_TRUE(engine().state(card(1, 2)).disabled);
  EXPECT_EQ(engine().state(three).user4, 3);
  EXPECT_EQ(auditFindings(), "");
}

// Each case sets one flag against the move and leaves the other in its favour, so a refusal can be
// traced to a single flag.
struct Refused {
  const char* what;
  bool blocked;
  bool faceUp;
};
class DoubleClickRefusalTest : public DoubleClickTest,
                               public ::testing::WithParamInterface<Refused> {};

TEST_P(DoubleClickRefusalTest, LeavesTheCardWhereItIsAndOnlyReads) {
  // The two would fit on this ace if its flags allowed it; without the ace here the test would
  // pass for the wrong reason.
  placeOnTop(card(1, 1), 10);
  const std::int16_t two = card(1, 2);
  placeOnTop(two, 6);
  engine().state(two).blocked = GetParam().blocked;
  engine().state(two).faceUp = GetParam().faceUp;
  // As the last press found it: a press on a face-down column card would have turned it.
  gameBoard().CurrentCard = two;
  engine().clearCalls();
  ASSERT_EQ(doubleClick(), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(10), 1);
  // Six reads for each of the four foundations and no call of a move: 6 * 4 = 24.
  EXPECT_EQ(engine().calls.size(), 24u);
  // rfind with position 0 looks only at the start of the text, so this accepts just the calls
  // whose names begin with Get.
  for (const auto& call : engine().calls) EXPECT_EQ(call.rfind("Get", 0), 0u) << call;
}

INSTANTIATE_TEST_SUITE_P(Flags, DoubleClickRefusalTest,
                         ::testing::Values(Refused{"blocked", true, true},
                                           Refused{"face down", false, false}));

TEST_F(DoubleClickTest, AnAceAloneOnAFoundationMovesToTheLowestEmptyOne) {
  placeOnTop(card(0, 1), 10);
  placeOnTop(card(3, 1), 12);
  // Foundation 11 is tested before 12, so the ace leaves 12 for it. The bared symbol, 113 + 12 =
  // 125, must be enabled again to take a card later.
  ASSERT_EQ(clickTwice(card(3, 1)), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(11), 1);
  EXPECT_EQ(gameBoard().PileCount(12), 0);
  EXPECT_FALSE(engine().state(125).disabled);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DoubleClickTest, ACardThatDoesNotTopItsPileStaysThere) {
  // A face-up, unblocked ace under another card: the rule accepts it, but the move would take the
  // card above it instead.
  const std::int16_t ace = card(0, 1);
  placeOnTop(ace, 4);
  placeOnTop(card(2, 9), 4);
  // Clears the flag so that a blocked card cannot be the reason why the ace stays.
  engine().state(ace).blocked = false;
  const auto counts = std::vector<std::int16_t>(gameBoard().PileCount.entries().begin(),
                                                gameBoard().PileCount.entries().end());
  ASSERT_EQ(clickTwice(ace), kSuccess);
  EXPECT_EQ(std::vector<std::int16_t>(gameBoard().PileCount.entries().begin(),
                                      gameBoard().PileCount.entries().end()),
            counts);
  EXPECT_EQ(engine().count("RemoveCard"), 0u);
}

// A face-down ace on top of its pile (the stock's top, pressed when the press could not deal it)
// stays where it is: no card reaches a foundation face down.
TEST_F(DoubleClickTest, AFaceDownAceStaysWhereItIs) {
  const std::int16_t ace = card(1, 1);
  placeOnTop(ace, 8, false);
  gameBoard().CurrentCard = ace;
  ASSERT_EQ(doubleClick(), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(10), 0);
  EXPECT_EQ(engine().count("RemoveCard"), 0u);
}

// A deal forgets the card pressed on the old table: a double-click before the next press moves
// nothing, though the old card is an ace on top of the new stock.
TEST_F(DoubleClickTest, ADoubleClickAfterADealActsOnNoCardOfTheOldTable) {
  const std::int16_t ace = card(0, 1);
  placeOnTop(ace, 3);
  ASSERT_EQ(pressOn(ace), kSuccess);
  ASSERT_EQ(release(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  // 0 stands for no card, as card ids start at 1.
  EXPECT_EQ(gameBoard().CurrentCard, 0);
  ASSERT_EQ(doubleClick(), kSuccess);
  for (std::int16_t f = 10; f <= 13; ++f) EXPECT_EQ(gameBoard().PileCount(f), 0);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DoubleClickTest, TheLastCardStartsTheWinningDisplayAndLaterFoundationsTakeNothing) {
  for (int suit = 0; suit < 4; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      // The king of suit 0 is held back, so 51 cards lie on the foundations and the double-click
      // supplies the last one.
      if (suit == 0 && value == 13) continue;
      placeOnTop(card(suit, value), static_cast<std::int16_t>(10 + suit));
    }
  }
  const std::int16_t king = card(0, 13);
  placeOnTop(king, 9);
  game::Session session;
  WinLog log;
  std::size_t winSequencesAtWin = 0;
  log.atWin = [&] { winSequencesAtWin = engine().count("WinSequence"); };
  session.addObserver(&log);
  ASSERT_EQ(clickTwice(king), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(10), 13);
  EXPECT_EQ(log.events, (std::vector<std::string>{"moved", "won"}));
  // One WinSequence call was already logged when the observer heard of the win, so the engine's
  // display comes before the news to observers.
  EXPECT_EQ(winSequencesAtWin, 1u);
  EXPECT_EQ(engine().callsNamed({"WinSequence"}), (std::vector<std::string>{"WinSequence(&77L)"}));
  // After the win foundations 11 to 13 are still tested, and take nothing.
  EXPECT_EQ(engine().calls.back(), "GetCardStatus(" + std::to_string(king) + ")");
  EXPECT_EQ(auditFindings(), "");
}

// Uses no fixture, so InitializeGame has not run. The status is 9 here, where a deal in the same
// state gives 91.
TEST(DoubleClickBeforeInitializeGame, FailsOnTheBoardArrays) {
  GamePlay game;
  EXPECT_EQ(game.Form_DblClick(0), automation::statusOf(9));
}

}  // namespace
}  // namespace kestrance::testing
