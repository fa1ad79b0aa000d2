// SPDX-License-Identifier: MIT
// The auditor on boards corrupted the way faults have corrupted them: each must be named.
#include <gtest/gtest.h>

#include <functional>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/audit/board_audit.h"
#include "recording_engine_view.h"

namespace kestrance::testing {
namespace {

struct Corruption {
  const char* what;
  std::function<void(RecordingEngine&)> corrupt;
  audit::Moment moment;
  const char* finding;  // part of what the auditor must say
};

class AuditTest : public GameFixture, public ::testing::WithParamInterface<Corruption> {};

TEST_P(AuditTest, NamesTheBrokenInvariant) {
  initializeAndDeal();
  ASSERT_EQ(audit::auditBoard(RecordingEngineView(engine()), GetParam().moment).value_or(""), "");
  GetParam().corrupt(engine());
  const auto finding = audit::auditBoard(RecordingEngineView(engine()), GetParam().moment);
  ASSERT_TRUE(finding.has_value());
  EXPECT_NE(finding->find(GetParam().finding), std::string::npos) << *finding;
}

// Picks up the top of column 4 as the press does.
void pickUpColumnFourTop(RecordingEngine& e) {
  gameBoard().CurrentCard = gameBoard().Piles(4, 4);
  gameBoard().SourceX = static_cast<std::int16_t>(e.state(gameBoard().CurrentCard).x);
  gameBoard().SourceY = static_cast<std::int16_t>(e.state(gameBoard().CurrentCard).y);
  gameBoard().PickedUp = -1;
}

const Corruption kCorruptions[] = {
    // A second press during a drag sent column 6's top to the place of column 4's, while
    // board and user values kept it in column 6.
    Corruption{"ACardRecordedInOneColumnLyingOnAnother",
               [](RecordingEngine& e) {
                 e.state(gameBoard().Piles(6, 6)).x = e.state(gameBoard().Piles(4, 4)).x;
                 e.state(gameBoard().Piles(6, 6)).y = e.state(gameBoard().Piles(4, 4)).y;
               },
               audit::Moment::BetweenCalls, "at Piles(6, 6) lies at (364.5, 136)"},
    Corruption{"AStockCardOffItsStep",
               [](RecordingEngine& e) { e.state(gameBoard().Piles(8, 2)).y += 2; },
               audit::Moment::BetweenCalls, "at Piles(8, 2) lies at"},
    Corruption{"ACardTakenOffTheTable",
               [](RecordingEngine& e) { e.state(gameBoard().Piles(3, 3)).placed = false; },
               audit::Moment::BetweenCalls, "at Piles(3, 3) is not on the table"},
    Corruption{"AMovedSlotSymbol", [](RecordingEngine& e) { e.state(124).x += 30; },
               audit::Moment::BetweenCalls, "slot symbol 124 lies at"},
    // The engine turned a card the board's record still has face down, or moved one the record
    // has elsewhere: what undo and the solver read would no longer be the table shown.
    Corruption{"AFaceTheBoardDidNotRecord",
               [](RecordingEngine&) {
                 const std::int16_t top = gameBoard().Piles(3, 3);
                 gameBoard().setFaceUp(top, !gameBoard().faceUp(top));
               },
               audit::Moment::BetweenCalls, "in the board's record"},
    Corruption{"APlaceTheBoardDidNotRecord",
               [](RecordingEngine&) {
                 const std::int16_t top = gameBoard().Piles(5, 5);
                 game::Place place = gameBoard().placeOf(top);
                 place.y = static_cast<std::int16_t>(place.y + 16);
                 gameBoard().setPlace(top, place);
               },
               audit::Moment::BetweenCalls, "in the board's record"},
    Corruption{"AFlagThatSurvivesARelease", [](RecordingEngine& e) { pickUpColumnFourTop(e); },
               audit::Moment::GestureEnded, "the gesture's flags survive its end"},
    Corruption{"DraggingWithNothingPickedUp", [](RecordingEngine&) { gameBoard().Dragging = -1; },
               audit::Moment::BetweenCalls, "Dragging is set with nothing picked up"},
    Corruption{"ABlockLeftInDragCards", [](RecordingEngine&) { gameBoard().DragCards.redim(0, 2); },
               audit::Moment::BetweenCalls, "DragCards keeps a block"},
    Corruption{"APickUpAwayFromItsSource",
               [](RecordingEngine& e) {
                 pickUpColumnFourTop(e);
                 gameBoard().SourceX = static_cast<std::int16_t>(gameBoard().SourceX + 200);
               },
               audit::Moment::BetweenCalls, "the picked-up card "},
    Corruption{"APickedUpCardTheBoardDoesNotHoldThere",
               [](RecordingEngine& e) {
                 pickUpColumnFourTop(e);
                 e.state(gameBoard().CurrentCard).user4 = 3;
               },
               audit::Moment::BetweenCalls, "has user values 4, 3"},
    Corruption{"ADragOfAnotherBlock",
               [](RecordingEngine& e) {
                 pickUpColumnFourTop(e);
                 gameBoard().Dragging = -1;
                 gameBoard().DragCount = 1;
                 gameBoard().DragCards.redim(0, 1);
                 gameBoard().DragCards(0) = gameBoard().Piles(6, 6);
               },
               audit::Moment::BetweenCalls, "the dragged block is not card "}};

INSTANTIATE_TEST_SUITE_P(Faults, AuditTest, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.what); });

// A gesture under way is sound between calls: the pressed card where the board has it, the block
// it and everything above it.
TEST_F(GameFixture, ADragUnderWayIsSoundBetweenCalls) {
  initializeAndDeal();
  ASSERT_EQ(pressOn(gameBoard().Piles(4, 4)), kSuccess);
  ASSERT_EQ(move(), kSuccess);
  EXPECT_EQ(auditFindings(), "");
}

}  // namespace
}  // namespace kestrance::testing
