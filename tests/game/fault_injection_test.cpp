// SPDX-License-Identifier: MIT
// An engine that raises at the k-th call, for every k of every kind of gesture. What a failure
// leaves is pinned here:
// - after a gesture (a press of any kind, a drag, a drop, a double-click) the board's own record
//   is whole at once (every card once, the counts adding up, no gesture flag after a release), and
//   so it stays through the next press, move and release, whatever the engine still lags behind;
// - after a deal the board may be half laid out;
// - in every case the next deal restores the board and the engine to a table the auditor passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/audit/board_audit.h"

namespace kestrance::testing {
namespace {

struct GestureKind {
  const char* what;
  // Puts the table where the gesture can start, with the engine's answers queued.
  std::function<void(class FaultInjectionTest&)> prepare;
  // The gesture's own call, the one the engine fails.
  std::function<Status(FaultInjectionTest&)> gesture;
  bool endsTheGesture;  // a release or a deal: no flag may survive it
  bool boardWholeAtOnce;
};

class FaultInjectionTest : public GameFixture, public ::testing::WithParamInterface<GestureKind> {
 public:
  using GameFixture::doubleClick;
  using GameFixture::engine;
  using GameFixture::move;
  using GameFixture::placeOnTop;
  using GameFixture::pressOn;
  using GameFixture::release;
  using GameFixture::releaseOn;
  Status deal() { return game.mnuDeal_Click(hdc); }

 protected:
  // A fresh deal prepared for the gesture, the call log cleared.
  void prepareTable() {
    initializeAndDeal();
    GetParam().prepare(*this);
    EXPECT_EQ(auditFindings(), "") << "the prepared table";
    engine().clearCalls();
  }
};

TEST_P(FaultInjectionTest, LeavesTheDocumentedStateAndTheNextDealRestoresIt) {
  const GestureKind& kind = GetParam();
  prepareTable();
  ASSERT_EQ(kind.gesture(*this), kSuccess);
  const std::size_t calls = engine().calls.size();
  ASSERT_GT(calls, 0u);

  for (std::size_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE("the engine fails at call " + std::to_string(k) + " of " + std::to_string(calls));
    TearDown();
    SetUp();
    prepareTable();
    engine().failAtCall(static_cast<int>(k));
    EXPECT_EQ(kind.gesture(*this), automation::statusOf(5));

    const auto moment =
        kind.endsTheGesture ? audit::Moment::GestureEnded : audit::Moment::BetweenCalls;
    if (kind.boardWholeAtOnce) {
      EXPECT_EQ(audit::auditBoardRecord(moment).value_or(""), "");
      // Later gestures may not spread what the engine lags behind into the board.
      (void)pressOn(gameBoard().Piles(1, gameBoard().PileCount(1)));
      (void)move();
      (void)releaseOn(gameBoard().Piles(6, gameBoard().PileCount(6)));
      EXPECT_EQ(audit::auditBoardRecord(audit::Moment::GestureEnded).value_or(""), "");
    }
    ASSERT_EQ(deal(), kSuccess);
    EXPECT_EQ(auditFindings(), "");
  }
}

// An ace on top of column 3, face up, ready for a double-click or a drop on foundation 10.
void aceOnColumnThree(FaultInjectionTest& t) { t.placeOnTop(card(0, 1), 3); }

const GestureKind kKinds[] = {
    {"Deal", [](FaultInjectionTest&) {}, [](FaultInjectionTest& t) { return t.deal(); }, true,
     false},
    {"PressOnTheStock", [](FaultInjectionTest&) {},
     [](FaultInjectionTest& t) { return t.pressOn(gameBoard().Piles(8, 24)); }, false, true},
    {"PressThatRecycles",
     [](FaultInjectionTest& t) {
       for (int i = 0; i < 24; ++i) {
         ASSERT_EQ(t.pressOn(gameBoard().Piles(8, gameBoard().PileCount(8))), kSuccess);
       }
     },
     [](FaultInjectionTest& t) { return t.pressOn(121); }, false, true},
    {"PressThatTurns", [](FaultInjectionTest& t) { t.placeOnTop(gameBoard().Piles(2, 2), 9); },
     [](FaultInjectionTest& t) { return t.pressOn(gameBoard().Piles(2, 1)); }, false, true},
    {"PressThatPicksUp", [](FaultInjectionTest&) {},
     [](FaultInjectionTest& t) { return t.pressOn(gameBoard().Piles(4, 4)); }, false, true},
    {"Drag", [](FaultInjectionTest& t) { ASSERT_EQ(t.pressOn(gameBoard().Piles(4, 4)), kSuccess); },
     [](FaultInjectionTest& t) { return t.move(); }, false, true},
    {"DropOnAColumn",
     [](FaultInjectionTest& t) {
       t.placeOnTop(card(0, 10), 1);
       t.placeOnTop(card(1, 9), 3);
       t.placeOnTop(card(3, 8), 3);
       ASSERT_EQ(t.pressOn(card(1, 9)), kSuccess);
       ASSERT_EQ(t.move(), kSuccess);
     },
     [](FaultInjectionTest& t) { return t.releaseOn(card(0, 10)); }, true, true},
    {"DropOnAFoundation",
     [](FaultInjectionTest& t) {
       aceOnColumnThree(t);
       ASSERT_EQ(t.pressOn(card(0, 1)), kSuccess);
       ASSERT_EQ(t.move(), kSuccess);
     },
     [](FaultInjectionTest& t) { return t.releaseOn(123); }, true, true},
    {"DoubleClick",
     [](FaultInjectionTest& t) {
       aceOnColumnThree(t);
       ASSERT_EQ(t.pressOn(card(0, 1)), kSuccess);
       ASSERT_EQ(t.release(), kSuccess);
     },
     [](FaultInjectionTest& t) { return t.doubleClick(); }, false, true},
};

INSTANTIATE_TEST_SUITE_P(EveryGesture, FaultInjectionTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kestrance::testing
