// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/apartment.h"
#include "game_fixture.h"

namespace kestrance::testing {
namespace {

// Checks what a mouse press does on each part of a dealt table: it deals from the stock, recycles
// the waste, turns a face-down column card, picks up a face-up one, or only records what was
// pressed. Each press opens with the same four engine calls, InitDrag and three reads of the
// pressed id, and then branches. The tests compare the engine's log and card states with the
// board, and the host's pointer changes where a recycle is involved. Every test starts from a
// fresh deal with 24 cards in the stock, and reads the stock's top anew for each press, because a
// press changes it.
class PressTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    initializeAndDeal();
  }
  std::int16_t stockTop() const { return gameBoard().Piles(8, gameBoard().PileCount(8)); }
};

TEST_F(PressTest, DealsTheStockTopFaceUpOntoTheEmptyWasteCallForCall) {
  // Kept before the press, since afterwards stockTop() names the card below.
  const std::int16_t c = stockTop();
  const auto id = std::to_string(c);
  // With 24 cards in the stock, position 23 is the one the press uncovers.
  const auto below = std::to_string(gameBoard().Piles(8, 23));
  ASSERT_EQ(pressOn(c), kSuccess);
  // After the four opening calls the waste symbol is disabled because it gets covered, and the
  // card's pile and position are rewritten before it leaves the screen. The card below is enabled
  // next, and the dealt card is turned up and laid at the waste symbol's place, 147, 10.
  const std::vector<std::string> expected{"InitDrag(&77L, &100f, &200f)",
                                          "GetUser3(" + id + ")",
                                          "GetUser4(" + id + ")",
                                          "GetCardStatus(" + id + ")",
                                          "SetCardDisabled(122, b-1)",
                                          "SetUser3(" + id + ", 9)",
                                          "SetUser4(" + id + ", 1)",
                                          "RemoveCard(&77L, " + id + ")",
                                          "SetCardDisabled(" + below + ", b0)",
                                          "SetCardStatus(" + id + ", b-1)",
                                          "GetCardX(122)",
                                          "GetCardY(122)",
                                          "DealCard(&77L, " + id + ", 147, 10)"};
  EXPECT_EQ(engine().calls, expected);
  EXPECT_EQ(gameBoard().PileCount(8), 23);
  EXPECT_EQ(gameBoard().PileCount(9), 1);
  EXPECT_EQ(gameBoard().Piles(9, 1), c);
  EXPECT_EQ(gameBoard().CurrentCard, c);
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(PressTest, DisablesThePreviousWasteTopWhenAnotherCardLands) {
  const std::int16_t first = stockTop();
  ASSERT_EQ(pressOn(first), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(pressOn(stockTop()), kSuccess);
  // The first such call must concern the old waste top, which is about to be covered; the enabling
  // of the next stock card comes later.
  EXPECT_EQ(engine().callsNamed({"SetCardDisabled"}).front(),
            "SetCardDisabled(" + std::to_string(first) + ", b-1)");
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(PressTest, PressingTheLastStockCardEnablesTheStockSymbol) {
  // Takes 23 of the 24 cards, so the press under test empties the stock.
  for (int i = 0; i < 23; ++i) ASSERT_EQ(pressOn(stockTop()), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(pressOn(stockTop()), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(8), 0);
  // With no card left to enable, the symbol is enabled in its place, so that a later press on it
  // can recycle the waste.
  EXPECT_EQ(engine().callsNamed({"SetCardDisabled"}).back(), "SetCardDisabled(121, b0)");
  EXPECT_FALSE(engine().state(121).disabled);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(PressTest, RecyclesTheWholeWasteFaceDownInTheOrderItWasDealt) {
  std::vector<std::int16_t> dealtOrder;
  for (int i = 0; i < 24; ++i) {
    // Noted before the press, while the card is still the stock's top.
    dealtOrder.push_back(stockTop());
    ASSERT_EQ(pressOn(stockTop()), kSuccess);
  }
  engine().clearCalls();
  // The pointer log is cleared so that it holds the recycle alone.
  host->pointer.clear();
  ASSERT_EQ(pressOn(121), kSuccess);

  EXPECT_EQ(gameBoard().PileCount(9), 0);
  ASSERT_EQ(gameBoard().PileCount(8), 24);
  EXPECT_EQ(host->pointer, (std::vector<std::string>{"busy", "default"}));
  // The stock deals again in the same order: the card dealt first is on top.
  for (std::int16_t n = 1; n <= 24; ++n) {
    const std::int16_t c = gameBoard().Piles(8, n);
    // The last card dealt goes back first: position 1 holds entry 23, and position 24 holds entry
    // 0.
    EXPECT_EQ(c, dealtOrder[static_cast<std::size_t>(24 - n)]);
    const auto& s = engine().state(c);
    EXPECT_FALSE(s.faceUp);
    EXPECT_EQ(s.user3, 8);
    EXPECT_EQ(s.user4, n);
    // The pile is drawn with a small slant: the first card at x 36, the second at 38, and every
    // later one at 40.
    const double step = n == 1 ? 0 : n == 2 ? 2 : 4;
    EXPECT_EQ(s.x, 36 + step) << "position " << n;  // the stock symbol lies at whole pixel 36
    EXPECT_EQ(s.y, 8 + step);
    // Only the top card, at position 24, may answer a press.
    EXPECT_EQ(s.disabled, n != 24);
  }
  EXPECT_TRUE(engine().state(121).disabled);
  EXPECT_FALSE(engine().state(122).disabled);
  // The waste's place is painted over once with DrawSymbol, so no card needs removing one by one.
  EXPECT_EQ(engine().count("RemoveCard"), 0u);
  // Entries 0 to 3 are the opening calls, 4 and 5 read the waste's place, 6 paints it, and the
  // cards follow from entry 7.
  EXPECT_EQ(engine().calls[4], "GetCardX(122)");
  EXPECT_EQ(engine().calls[6], "DrawSymbol(&77L, 1, 147, 10)");
  // The first card back: the stock symbol is disabled, the card goes down at the symbol's place.
  const auto c = std::to_string(gameBoard().Piles(8, 1));
  // The card at stock position 2 is the next to go back, so at this point it is the waste's new
  // top and is enabled for a moment.
  const std::vector<std::string> firstMove{
      "SetCardDisabled(121, b-1)",
      "SetUser3(" + c + ", 8)",
      "SetUser4(" + c + ", 1)",
      "SetCardDisabled(" + std::to_string(gameBoard().Piles(8, 2)) + ", b0)",
      "SetCardStatus(" + c + ", b0)",
      "GetCardX(121)",
      "GetCardY(121)",
      "DealCard(&77L, " + c + ", 36, 8)"};
  // Entries 7 to 14 are the eight calls for the first card.
  EXPECT_EQ(std::vector<std::string>(engine().calls.begin() + 7, engine().calls.begin() + 15),
            firstMove);
  EXPECT_EQ(auditFindings(), "");

  // And the next press deals the first card again.
  ASSERT_EQ(pressOn(stockTop()), kSuccess);
  EXPECT_EQ(gameBoard().Piles(9, 1), dealtOrder.front());
}

TEST_F(PressTest, RecyclingAnEmptyWasteOnlyRepaintsItsPlaceUnderTheBusyPointer) {
  // Deals the whole stock, and the next loop clears the waste onto column 1, so both piles are
  // empty.
  for (int i = 0; i < 24; ++i) ASSERT_EQ(pressOn(stockTop()), kSuccess);
  while (gameBoard().PileCount(9) > 0)
    placeOnTop(gameBoard().Piles(9, gameBoard().PileCount(9)), 1);
  engine().clearCalls();
  host->pointer.clear();
  ASSERT_EQ(pressOn(121), kSuccess);
  // The four opening calls, then the waste's place is read and painted, with no call for a card.
  const std::vector<std::string> expected{
      "InitDrag(&77L, &100f, &200f)", "GetUser3(121)", "GetUser4(121)",
      "GetCardStatus(121)",           "GetCardX(122)", "GetCardY(122)",
      "DrawSymbol(&77L, 1, 147, 10)"};
  EXPECT_EQ(engine().calls, expected);
  EXPECT_EQ(host->pointer, (std::vector<std::string>{"busy", "default"}));
  EXPECT_EQ(gameBoard().PileCount(8), 0);
}

TEST_F(PressTest, TheStockSymbolRecyclesNothingWhileTheStockHoldsCards) {
  ASSERT_EQ(pressOn(stockTop()), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(pressOn(121), kSuccess);
  // Four calls are the opening ones alone, so the press stopped after its reads and never set the
  // busy pointer.
  EXPECT_EQ(engine().calls.size(), 4u);
  EXPECT_TRUE(host->pointer.empty());
  EXPECT_EQ(gameBoard().PileCount(8), 23);
  EXPECT_EQ(gameBoard().PileCount(9), 1);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(PressTest, TurnsAFaceDownColumnCardInPlaceWithoutPickingItUp) {
  const std::int16_t covered = gameBoard().Piles(2, 1);
  // Sends the column's face-up top to the waste, so the face-down card under it can be pressed.
  placeOnTop(gameBoard().Piles(2, 2), 9);  // uncover it
  auto& s = engine().state(covered);
  // A known place shows that the card is laid back exactly where it was.
  s.x = 147;
  s.y = 121;
  engine().clearCalls();
  ASSERT_EQ(pressOn(covered), kSuccess);
  const auto id = std::to_string(covered);
  // The card is taken off, turned and laid down again at its own place. It stays in its pile, so
  // no user value is written.
  const std::vector<std::string> expected{"InitDrag(&77L, &100f, &200f)",
                                          "GetUser3(" + id + ")",
                                          "GetUser4(" + id + ")",
                                          "GetCardStatus(" + id + ")",
                                          "RemoveCard(&77L, " + id + ")",
                                          "SetCardStatus(" + id + ", b-1)",
                                          "GetCardX(" + id + ")",
                                          "GetCardY(" + id + ")",
                                          "DealCard(&77L, " + id + ", 147, 121)"};
  EXPECT_EQ(engine().calls, expected);
  // Turning uses up the press, so picking the card up takes a second one.
  EXPECT_EQ(gameBoard().PickedUp, 0);
  // Now face up, the next press picks it up.
  ASSERT_EQ(pressOn(covered), kSuccess);
  // True is stored as -1, so a comparison with 1 would fail.
  EXPECT_EQ(gameBoard().PickedUp, -1);
}

TEST_F(PressTest, PicksUpAFaceUpCardRememberingItsPlaceNotThePointers) {
  const std::int16_t c = gameBoard().Piles(4, 4);
  ASSERT_EQ(pressOn(c), kSuccess);
  EXPECT_EQ(gameBoard().PickedUp, -1);
  // The pointer stands at 100, 200, so these numbers can only come from the card.
  EXPECT_EQ(gameBoard().SourceX, 364);  // 364.5 rounds to even
  EXPECT_EQ(gameBoard().SourceY, 136);
  EXPECT_EQ(engine().calls.back(), "GetCardY(" + std::to_string(c) + ")");
  // A card in hand still counts in its column; the record changes only when a drop is accepted.
  EXPECT_EQ(gameBoard().PileCount(4), 4);
}

TEST_F(PressTest, PicksUpTheWasteTopAtTheWastePlace) {
  const std::int16_t c = stockTop();
  ASSERT_EQ(pressOn(c), kSuccess);
  // The first press moved the card to the waste and this one finds it there face up, so it picks
  // the card up.
  ASSERT_EQ(pressOn(c), kSuccess);
  EXPECT_EQ(gameBoard().PickedUp, -1);
  EXPECT_EQ(gameBoard().SourceX, 147);
  EXPECT_EQ(gameBoard().SourceY, 10);
}

// A press on nothing, or on a slot symbol other than the stock's, only records what was pressed.
class PressOnNothingTest : public PressTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(PressOnNothingTest, SetsOnlyCurrentCard) {
  const std::int16_t id = GetParam();
  ASSERT_EQ(pressOn(id), kSuccess);
  EXPECT_EQ(gameBoard().CurrentCard, id);
  // Only the opening calls are made, so none of these ids starts a deal, a turn or a pick-up.
  EXPECT_EQ(engine().calls.size(), 4u);
  EXPECT_EQ(gameBoard().PickedUp, 0);
}

// Covers 0 for no card, the first and last column symbols 114 and 120, the waste's 122, and the
// first and last foundation symbols 123 and 126.
INSTANTIATE_TEST_SUITE_P(SlotSymbols, PressOnNothingTest,
                         ::testing::Values(std::int16_t{0}, std::int16_t{114}, std::int16_t{120},
                                           std::int16_t{122}, std::int16_t{123},
                                           std::int16_t{126}));

TEST_F(PressTest, EveryButtonAndShiftPressesAlike) {
  button = 2;
  shift = 7;
  const std::int16_t c = stockTop();
  ASSERT_EQ(pressOn(c), kSuccess);
  EXPECT_EQ(gameBoard().Piles(9, 1), c);
  // The handler takes the event arguments by reference, so the test also checks that it leaves
  // them unchanged.
  EXPECT_EQ(button, 2);
  EXPECT_EQ(shift, 7);
  EXPECT_EQ(x, 100.0f);
}

TEST_F(PressTest, AFailingCallEndsThePressKeepingTheStepsDone) {
  const std::int16_t c = stockTop();
  // RemoveCard comes after the card's user values are set and before the next stock card is
  // enabled.
  engine().failOn("RemoveCard", 1);
  EXPECT_EQ(pressOn(c), automation::statusOf(5));
  // The board had already recorded the card on the waste, so both counts show the move although
  // the engine stopped half-way.
  EXPECT_EQ(gameBoard().PileCount(8), 23);
  EXPECT_EQ(gameBoard().PileCount(9), 1);
  EXPECT_TRUE(engine().state(122).disabled);
}

TEST_F(PressTest, ARecycleThatFailsPartWayStillRestoresThePointer) {
  for (int i = 0; i < 24; ++i) ASSERT_EQ(pressOn(stockTop()), kSuccess);
  host->pointer.clear();
  // Two cards go back completely and the third fails at its last call.
  engine().failOn("DealCard", 3);
  EXPECT_EQ(pressOn(121), automation::statusOf(5));
  // The third card counts too, because the board records a card before the engine lays it down.
  EXPECT_EQ(gameBoard().PileCount(8), 3);
  // The pointer has to go back on the failing path as well, or the host would stay busy.
  EXPECT_EQ(host->pointer, (std::vector<std::string>{"busy", "default"}));
}

// A press talks to the engine at once, so without InitializeGame it fails with error 91.
TEST(PressBeforeInitializeGame, FailsForWantOfAnEngine) {
  GamePlay game;
  std::int16_t b = 1, s = 0;
  float px = 1, py = 1;
  EXPECT_EQ(game.Form_MouseDown(0, b, s, px, py), automation::statusOf(91));
}

}  // namespace
}  // namespace kestrance::testing
