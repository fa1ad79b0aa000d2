// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/audit/board_audit.h"
#include "kestrance/game/session.h"
#include "win_log.h"

namespace kestrance::testing {
namespace {

// Plays whole drag-and-drop gestures on a dealt table and checks what the release does to the
// board and which engine calls it makes. Staging puts chosen cards on top of piles, a press and a
// move pick up a block, and the release names the card or slot symbol it lands on. A legal drop
// moves the block on the board and gives the engine its new pile and position, while a refused one
// sends it back to where it started. The board and the engine's call log carry over from step to
// step, so tests clear the log or read counts at the point they want to measure from.
class DropTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    initializeAndDeal();
  }

  // Drags `pressed` and releases it on `target`, the engine's record holding the release alone.
  void releaseAfterDrag(std::int16_t pressed, std::int16_t target) {
    // A fatal assertion in a helper returns from the helper only, so the calling test still runs
    // on after a failed step.
    ASSERT_EQ(pressOn(pressed), kSuccess);
    ASSERT_EQ(move(), kSuccess);
    // Discarding the calls of the press and the move makes EndBlockDrag the first entry a test
    // sees.
    engine().clearCalls();
    ASSERT_EQ(releaseOn(target), kSuccess);
  }
};

TEST_F(DropTest, ARedNineWithTwoCardsOnItGoesOntoABlackTen) {
  // Suits 0 and 3 share one colour, suits 1 and 2 the other, so the nine fits the ten and the
  // three lower cards alternate.
  const std::int16_t ten = card(0, 10), nine = card(1, 9), eight = card(3, 8), seven = card(2, 7);
  placeOnTop(ten, 1);
  // The order matters: the nine goes down first and ends deepest, so pressing it drags the eight
  // and the seven along.
  for (const auto c : {nine, eight, seven}) placeOnTop(c, 3);
  // Counted with the ten already in place, so the nine must land at position n + 1 and the seven
  // at n + 3.
  const std::int16_t n = gameBoard().PileCount(1);
  const std::int16_t sourceCount = gameBoard().PileCount(3);
  // The card directly under the nine, which becomes the top of column 3 once the three cards
  // leave.
  const std::int16_t uncovered = gameBoard().Piles(3, sourceCount - 3);
  // This place decides where the block lands: the same x, and 16 lower than the ten, hence 38, 142
  // in the expected ReturnBlockDrag.
  engine().state(ten).x = 38;
  engine().state(ten).y = 126;
  recordStagedTable();
  ASSERT_EQ(auditFindings(), "");

  // The gesture is spelled out because the log must be cleared between the move and the release.
  ASSERT_EQ(pressOn(nine), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(releaseOn(ten), kSuccess);

  const auto t = std::to_string(ten), p = std::to_string(nine);
  // The logged array holds the block from its deepest card up, then a trailing 0 that the count of
  // 3 leaves out.
  const std::string block =
      "&[" + p + " " + std::to_string(eight) + " " + std::to_string(seven) + " 0]";
  const auto u = std::to_string(uncovered);
  // The order is part of the contract: end the drag, read pile, value and colour, block the ten,
  // read its place and lay the block there. Only then does each card get its pile through SetUser3
  // and its position through SetUser4, and last the uncovered card is unblocked and enabled.
  const std::vector<std::string> expected{
      "EndBlockDrag(&77L, " + block + ", &3, &100f, &200f)",
      "GetUser3(" + t + ")",
      "GetUser3(" + p + ")",
      "GetCardValue(" + t + ")",
      "GetCardColor(" + t + ")",
      "GetCardColor(" + p + ")",
      "GetCardValue(" + p + ")",
      "SetCardIsBlocked(" + t + ", b-1)",
      "GetCardX(" + t + ")",
      "GetCardY(" + t + ")",
      "ReturnBlockDrag(&77L, " + block + ", &3, 38, 142)",
      "SetUser3(" + p + ", 1)",
      "SetUser4(" + p + ", " + std::to_string(n + 1) + ")",
      "SetUser3(" + std::to_string(eight) + ", 1)",
      "SetUser4(" + std::to_string(eight) + ", " + std::to_string(n + 2) + ")",
      "SetUser3(" + std::to_string(seven) + ", 1)",
      "SetUser4(" + std::to_string(seven) + ", " + std::to_string(n + 3) + ")",
      "SetCardIsBlocked(" + u + ", b0)",
      "SetCardDisabled(" + u + ", b0)"};
  EXPECT_EQ(engine().calls, expected);
  EXPECT_EQ(gameBoard().PileCount(1), n + 3);
  EXPECT_EQ(gameBoard().PileCount(3), sourceCount - 3);
  EXPECT_EQ(gameBoard().Piles(1, n + 1), nine);
  EXPECT_EQ(gameBoard().Piles(1, n + 3), seven);
  // The ten is now covered, so it must be blocked.
  EXPECT_TRUE(engine().state(ten).blocked);
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(gameBoard().Dragging, 0);
  // An idle gesture leaves DragCards with element 0 alone, and that element is 0.
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
  EXPECT_EQ(gameBoard().DragCards(0), 0);
  // The release resets the flags and the array but not DragCount, which still tells the size of
  // the last block.
  EXPECT_EQ(gameBoard().DragCount, 3);
}

// Drops the rules refuse: the block goes back to where it was picked up and nothing changes.
struct Refusal {
  // Also becomes the test's name, so it has to differ from row to row.
  const char* what;
  std::int16_t pressed;
  // The pile the pressed card is put on top of before the gesture, so that it is dragged alone.
  std::int16_t pressedPile;
  std::int16_t target;  // 0: none; otherwise placed on top of targetPile first (unless a symbol)
  // Read only when target is a card; in rows with a slot symbol or 0 it has no effect.
  std::int16_t targetPile;
};

class DropRefusalTest : public DropTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DropRefusalTest, ReturnsTheBlock) {
  const auto& r = GetParam();
  placeOnTop(r.pressed, r.pressedPile);
  // Only 1 to 52 are cards that can be moved into place; 0 and the slot symbols from 114 up are
  // released on as they are.
  if (r.target >= 1 && r.target <= 52) placeOnTop(r.target, r.targetPile);
  // Copied after the staging, so the later comparison measures the drop alone.
  const auto countsBefore = std::vector<std::int16_t>(gameBoard().PileCount.entries().begin(),
                                                      gameBoard().PileCount.entries().end());
  ASSERT_EQ(pressOn(r.pressed), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  engine().clearCalls();
  ASSERT_EQ(releaseOn(r.target), kSuccess);
  // SourceX and SourceY keep the pick-up place after the release, so they can supply the expected
  // coordinates here.
  EXPECT_EQ(engine().calls.back(), "ReturnBlockDrag(&77L, &[" + std::to_string(r.pressed) +
                                       " 0], &1, " + std::to_string(gameBoard().SourceX) + ", " +
                                       std::to_string(gameBoard().SourceY) + ")");
  EXPECT_EQ(engine().count("ReturnBlockDrag"), 1u);
  // With no SetUser3 call the engine still has the card in its old pile, in step with the
  // unchanged counts.
  EXPECT_EQ(engine().count("SetUser3"), 0u);
  EXPECT_EQ(std::vector<std::int16_t>(gameBoard().PileCount.entries().begin(),
                                      gameBoard().PileCount.entries().end()),
            countsBefore);
  EXPECT_FALSE(engine().state(r.target).blocked);
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(auditFindings(), "");
}

// Rows isolate one broken rule where they can. Card(2, 10) has the right value for the nine but
// the same colour, while card(0, 11) has the other colour but is a jack where a ten is needed.
INSTANTIATE_TEST_SUITE_P(
    Rules, DropRefusalTest,
    ::testing::Values(Refusal{"on nothing", card(1, 9), 2, 0, 0},
                      Refusal{"on the stock", card(1, 9), 2, 121, 8},
                      Refusal{"on the waste symbol", card(1, 9), 2, 122, 9},
                      Refusal{"nine on a ten of its colour", card(1, 9), 2, card(2, 10), 1},
                      Refusal{"nine on a jack", card(1, 9), 2, card(0, 11), 1},
                      Refusal{"queen on an empty column", card(1, 12), 2, 114, 1},
                      Refusal{"king on a card", card(1, 13), 2, card(0, 1), 1},
                      Refusal{"two of another suit on an ace", card(1, 2), 2, card(3, 1), 10},
                      Refusal{"a two on an empty foundation", card(1, 2), 2, 123, 10}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so "nine on a jack" becomes
      // "nine_on_a_jack". The cast matters because isalnum is undefined for negative char values.
      for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A face-down column top takes nothing, though the card fits it by value and colour: the drop
// reads what any drop reads and sends the block back.
TEST_F(DropTest, NothingGoesOntoAFaceDownColumnTop) {
  const std::int16_t ten = card(0, 10), nine = card(1, 9);
  placeOnTop(gameBoard().Piles(3, 3), game::kWaste);  // column 3's face-up card goes away
  // The last argument lays the ten face down, the one thing that separates this from a legal drop.
  placeOnTop(ten, 3, false);
  placeOnTop(nine, 2);
  const std::int16_t count = gameBoard().PileCount(3);
  ASSERT_EQ(auditFindings(), "");

  releaseAfterDrag(nine, ten);

  // The reads of any drop on a column, then the block laid back where it was picked up.
  const std::string block = "&[" + std::to_string(nine) + " 0], &1, ";
  const std::string source =
      std::to_string(gameBoard().SourceX) + ", " + std::to_string(gameBoard().SourceY);
  std::vector<std::string> expected{"EndBlockDrag(&77L, " + block + "&100f, &200f)"};
  // The same six reads in the same order as in the accepted drop above. The refusal shows in what
  // follows them: the ten is neither blocked nor asked for its place.
  for (const auto& [read, id] : {std::pair{"GetUser3", ten},
                                 {"GetUser3", nine},
                                 {"GetCardValue", ten},
                                 {"GetCardColor", ten},
                                 {"GetCardColor", nine},
                                 {"GetCardValue", nine}}) {
    expected.push_back(std::string(read) + "(" + std::to_string(id) + ")");
  }
  expected.push_back("ReturnBlockDrag(&77L, " + block + source + ")");
  EXPECT_EQ(engine().calls, expected);
  EXPECT_EQ(gameBoard().PileCount(3), count);
  EXPECT_EQ(game::topOf(gameBoard(), 3), ten);
  // An accepted drop would have blocked the ten before laying the nine on it.
  EXPECT_FALSE(engine().state(ten).blocked);
  EXPECT_EQ(auditFindings(), "");
}

// The nine fits the ten by value and colour, yet the drop must not count as a move: the column
// keeps its length, the nine its position, and no user value is written.
TEST_F(DropTest, ABlockDroppedOnTheCardItCameOffReturns) {
  const std::int16_t ten = card(0, 10), nine = card(1, 9);
  placeOnTop(ten, 2);
  placeOnTop(nine, 2);
  const std::int16_t count = gameBoard().PileCount(2);
  dragOnto(nine, ten);
  EXPECT_EQ(gameBoard().PileCount(2), count);
  EXPECT_EQ(gameBoard().Piles(2, count), nine);
  EXPECT_EQ(engine().count("ReturnBlockDrag"), 1u);
  EXPECT_EQ(engine().count("SetUser3"), 0u);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DropTest, ATargetThatDoesNotTopItsPileIsRefused) {
  // An ace on the slot symbol of a foundation that already holds a suit, and a nine on a covered
  // ten: either would land on the pile's top card.
  placeOnTop(card(0, 1), 10);
  placeOnTop(card(1, 1), 9);
  // Symbol 123 belongs to pile 10, whose top is already the other suit's ace, so the second ace
  // may not land through the symbol.
  dragOnto(card(1, 1), 123);
  EXPECT_EQ(gameBoard().PileCount(10), 1);
  // A drop accepted on the symbol would have set this flag.
  EXPECT_FALSE(engine().state(123).blocked);

  placeOnTop(card(0, 10), 1);
  // The five covers the ten, which otherwise would take the nine of suit 2.
  placeOnTop(card(1, 5), 1);
  placeOnTop(card(2, 9), 4);
  const std::int16_t count = gameBoard().PileCount(1);
  dragOnto(card(2, 9), card(0, 10));
  EXPECT_EQ(gameBoard().PileCount(1), count);
  // The log is not cleared between the two drags, so it holds one return for each refusal.
  EXPECT_EQ(engine().count("ReturnBlockDrag"), 2u);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DropTest, AKingTakesAnEmptyColumnAtTheSymbolsOwnPlace) {
  while (gameBoard().PileCount(1) > 0) placeOnTop(gameBoard().Piles(1, 1), 9);
  const std::int16_t king = card(2, 13);
  placeOnTop(king, 4);
  // Gives symbol 114 a known place to compare the landing with.
  engine().state(114).x = 38;
  engine().state(114).y = 121;
  // A block on an empty column lands exactly at the symbol, here 38, 121, without the 16 added
  // when it lands on a card.
  dragOnto(king, 114);
  EXPECT_EQ(engine().callsNamed({"ReturnBlockDrag"}).back(),
            "ReturnBlockDrag(&77L, &[" + std::to_string(king) + " 0], &1, 38, 121)");
  EXPECT_EQ(gameBoard().PileCount(1), 1);
  EXPECT_TRUE(engine().state(114).blocked);
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DropTest, MovingAColumnsLastCardAwayFreesItsSlotSymbol) {
  const std::int16_t king = card(1, 13);
  while (gameBoard().PileCount(2) > 0) placeOnTop(gameBoard().Piles(2, 1), 9);
  // The king lies on the card dealt to column 1, so dragging it off uncovers that card.
  placeOnTop(king, 1);
  dragOnto(king, 115);
  // Fatal, because the next check reads Piles(1, 1) as the uncovered card.
  ASSERT_EQ(gameBoard().PileCount(1), 1);  // only the card dealt there remains
  EXPECT_EQ(engine().callsNamed({"SetCardDisabled"}).back(),
            "SetCardDisabled(" + std::to_string(gameBoard().Piles(1, 1)) + ", b0)");
  // Column 2 now holds the king; column 1's dealt card goes too, leaving its symbol on top.
  placeOnTop(gameBoard().Piles(1, 1), 9);
  // The audit runs with column 1 empty, the state in which its symbol has to be free again.
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DropTest, AnAceAndItsTwoBuildAFoundationFromTheWaste) {
  const std::int16_t ace = card(3, 1), two = card(3, 2);
  // The two goes down before the ace, so the ace is the waste's top and can be dragged first.
  placeOnTop(two, 9);
  placeOnTop(ace, 9);
  engine().state(123).x = 365;
  engine().state(123).y = 10;
  dragOnto(ace, 123);
  EXPECT_EQ(engine().callsNamed({"ReturnBlockDrag"}).back(),
            "ReturnBlockDrag(&77L, &[" + std::to_string(ace) + " 0], &1, 365, 10)");
  EXPECT_EQ(gameBoard().PileCount(10), 1);
  EXPECT_TRUE(engine().state(123).blocked);
  // The waste's new top is unblocked and enabled.
  EXPECT_EQ(engine().callsNamed({"SetCardIsBlocked", "SetCardDisabled"}).back(),
            "SetCardDisabled(" + std::to_string(two) + ", b0)");
  EXPECT_EQ(auditFindings(), "");

  // The two can be dragged now only because the previous drop enabled it, so the two drops have to
  // come in this order.
  dragOnto(two, ace);
  EXPECT_EQ(gameBoard().PileCount(10), 2);
  EXPECT_TRUE(engine().state(ace).blocked);
  // Cards on a foundation lie exactly over each other, so the two lands at the ace's own 365, 10.
  EXPECT_EQ(engine().callsNamed({"ReturnBlockDrag"}).back(),
            "ReturnBlockDrag(&77L, &[" + std::to_string(two) + " 0], &1, 365, 10)");
  EXPECT_EQ(auditFindings(), "");
}

TEST_F(DropTest, AFoundationRefusesABlockOfMoreThanOneCard) {
  const std::int16_t ace = card(3, 1);
  placeOnTop(ace, 2);
  placeOnTop(card(1, 13), 2);  // anything on top of the ace
  ASSERT_EQ(pressOn(ace), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  // Proves that the block really has two cards. A lone ace is accepted on 123, so the size is what
  // makes this drop fail.
  ASSERT_EQ(gameBoard().DragCount, 2);
  ASSERT_EQ(releaseOn(123), kSuccess);
  EXPECT_EQ(gameBoard().PileCount(10), 0);
  EXPECT_EQ(engine().count("ReturnBlockDrag"), 1u);
  EXPECT_FALSE(engine().state(123).blocked);
}

TEST_F(DropTest, TheDropThatCompletesTheFoundationsStartsTheWinningDisplayOnce) {
  // Three whole suits and the clubs up to the queen on the foundations; the king on the waste.
  for (int suit = 0; suit < 4; ++suit) {
    // Values go up from the ace, so each foundation is built in its legal order, with suit 0 on
    // pile 10 and suit 3 on pile 13.
    for (int value = 1; value <= 13; ++value) {
      // Leaves 51 cards on the foundations, one drop short of the win.
      if (suit == 3 && value == 13) continue;
      placeOnTop(card(suit, value), static_cast<std::int16_t>(10 + suit));
    }
  }
  placeOnTop(card(3, 13), 9);
  ASSERT_EQ(auditFindings(), "");
  engine().clearCalls();
  game::Session session;
  WinLog log;
  std::size_t winSequencesAtWin = 0;
  // Samples the log at the moment the host is told, which a check after the drop could not do.
  log.atWin = [&] { winSequencesAtWin = engine().count("WinSequence"); };
  session.addObserver(&log);
  dragOnto(card(3, 13), card(3, 12));
  EXPECT_EQ(gameBoard().PileCount(13), 13);
  EXPECT_EQ(engine().callsNamed({"WinSequence"}), (std::vector<std::string>{"WinSequence(&77L)"}));
  EXPECT_EQ(engine().calls.back(), "WinSequence(&77L)");
  EXPECT_EQ(gameBoard().PickedUp, 0);
  // The host hears of the win once, after the move, with the display begun.
  EXPECT_EQ(log.events, (std::vector<std::string>{"moved", "won"}));
  // A value of 0 would mean the host was told before the engine had begun the display.
  EXPECT_EQ(winSequencesAtWin, 1u);
}

TEST_F(DropTest, APlainClickCallsNothingAndEndsTheGesture) {
  ASSERT_EQ(pressOn(gameBoard().Piles(3, 3)), kSuccess);
  // Without a move no block drag has begun, so the release has none to end and the log must stay
  // empty.
  engine().clearCalls();
  ASSERT_EQ(release(), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(gameBoard().Dragging, 0);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
}

TEST_F(DropTest, DragCountOutlivesTheReleaseUntilTheNextFirstMove) {
  // Releasing on 0, nothing at all, sends the single card back and leaves DragCount at 1.
  dragOnto(gameBoard().Piles(3, 3), 0);
  EXPECT_EQ(gameBoard().DragCount, 1);
  // A new press picks up a card but does not yet count a block, so the old value must still stand.
  ASSERT_EQ(pressOn(gameBoard().Piles(5, 5)), kSuccess);
  EXPECT_EQ(gameBoard().DragCount, 1);
}

// A release that fails part-way still ends the gesture, and the board has recorded the whole
// block before the engine heard of it: no card stands in two piles or in none, and no later move
// drags a block with no button held.
TEST_F(DropTest, AFailurePartWayEndsTheGestureWithTheBoardWhole) {
  const std::int16_t ten = card(0, 10), nine = card(1, 9), eight = card(3, 8);
  placeOnTop(ten, 1);
  placeOnTop(nine, 3);
  placeOnTop(eight, 3);
  ASSERT_EQ(pressOn(nine), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  const std::int16_t before = gameBoard().PileCount(1);
  const std::int16_t sourceBefore = gameBoard().PileCount(3);
  // The first SetUser4 is the nine's, so the engine fails after one SetUser3 and never hears of
  // the eight's new pile.
  engine().failOn("SetUser4", 1);
  EXPECT_EQ(releaseOn(ten), automation::statusOf(5));
  EXPECT_EQ(gameBoard().PickedUp, 0);
  EXPECT_EQ(gameBoard().Dragging, 0);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
  // Both cards are in column 1 on the board, although the engine failed on the first of them.
  EXPECT_EQ(gameBoard().PileCount(1), before + 2);
  EXPECT_EQ(gameBoard().PileCount(3), sourceBefore - 2);
  EXPECT_EQ(gameBoard().Piles(1, before + 2), eight);
  // Audits the board's own record alone, since the engine's user values are now behind it.
  EXPECT_EQ(audit::auditBoardRecord().value_or(""), "");

  engine().clearCalls();
  // With the flags cleared a further move finds nothing in hand and makes no engine call.
  EXPECT_EQ(move(), kSuccess);
  EXPECT_TRUE(engine().calls.empty());
  // A new deal brings the engine back in step, so the full audit can pass again.
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  EXPECT_EQ(auditFindings(), "");
}

// Move and release must succeed with no engine created, unlike a press, which fails with error 91.
TEST(DropBeforeInitializeGame, OnlyEndsTheGesture) {
  GamePlay game;
  std::int16_t b = 1, s = 0;
  float px = 1, py = 1;
  EXPECT_EQ(game.Form_MouseMove(0, b, s, px, py), automation::kSuccess);
  EXPECT_EQ(game.Form_MouseUp(0, b, s, px, py), automation::kSuccess);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
  board::unload();
}

}  // namespace
}  // namespace kestrance::testing
