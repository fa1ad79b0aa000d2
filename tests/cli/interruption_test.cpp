// SPDX-License-Identifier: MIT
// Gestures cut short by a deal, a second press or InitializeGame, played through the headless host
// on our card engine with the auditor after every call: the table stays one the rules can make.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/script_runner.h"
#include "cli/session.h"

namespace kestrance::cli::testing {
namespace {

struct Interruption {
  const char* what;
  float clock;
  int screenWidth;
  const char* script;  // lines separated by ';'
};

std::string linesOf(std::string script) {
  for (char& c : script) {
    if (c == ';') c = '\n';
  }
  return script;
}

class InterruptionTest : public ::testing::TestWithParam<Interruption> {
 protected:
  RunOutcome run(const std::string& script) {
    SessionOptions options;
    options.clock = GetParam().clock;
    options.screenWidthPixels = GetParam().screenWidth;
    options.auditing = Auditing::AfterEveryCall;
    std::ostringstream trace;
    Session session(options, out, trace);
    std::istringstream in(linesOf(script));
    const RunOutcome outcome = runScript(session, in, "test.kst", out, err);
    if (session.table() != nullptr) {
      const auto& card50 = session.table()->state(50);
      card50Pile = card50.user3;
      card50Place = card50.place;
      held = session.table()->held().isLifted();
    }
    return outcome;
  }
  std::ostringstream out, err;
  int card50Pile = 0;
  cards::Point card50Place;
  bool held = false;
};

TEST_P(InterruptionTest, LeavesATableTheRulesCanMakeAndNoBlockInHand) {
  EXPECT_EQ(run(GetParam().script), RunOutcome::Completed) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(held);
}

INSTANTIATE_TEST_SUITE_P(
    IssueScripts, InterruptionTest,
    ::testing::Values(
        Interruption{"DealDuringADrag", 1000, 800,
                     "init;deal;down 291 181;move 294 184;deal;up 182 176;move 200 200"},
        Interruption{"InitializeGameDuringADrag", 1000, 800,
                     "init;deal;down 291 181;move 294 184;init;deal;up 182 176"},
        Interruption{"SecondButtonDuringADrag", 1000, 800,
                     "init;deal;down 617 194;move 520 196;move 400 170;down 400 170 2;up 400 170"},
        Interruption{"PressesWhileAGestureIsUnderWay", 63725, 800,
                     "init;deal;down 103 74;down 173 181;move 46 19;down 143 135;up 81 211"},
        Interruption{"DoubleClickDuringADrag", 1000, 800,
                     "init;deal;down 617 194;move 520 196;dblclick;up 400 170"}),
    [](const auto& info) { return std::string(info.param.what); });

// The second press ends the drag of card 50 first: the card goes back to column 6, where the board
// has it, instead of being recorded there while it lies on column 4.
TEST(SecondPressTest, SendsTheDraggedCardBackToWhereTheBoardHasIt) {
  SessionOptions options;
  options.clock = 1000;
  options.auditing = Auditing::AfterEveryCall;
  std::ostringstream out, err, trace;
  Session session(options, out, trace);
  std::istringstream in(
      linesOf("init;deal;down 617 194;move 520 196;move 400 170;down 400 170 2;up 400 170"));
  ASSERT_EQ(runScript(session, in, "test.kst", out, err), RunOutcome::Completed) << err.str();
  const auto& card50 = session.table()->state(50);
  EXPECT_EQ(card50.user3, 6);
  EXPECT_EQ(card50.user4, 6);
  EXPECT_EQ(card50.place.x, 582);
  EXPECT_EQ(card50.place.y, 146);
}

// At 480 pixels the columns overlap by two pixels; the drop of card 50 onto column 4 must still be
// taken.
TEST(NarrowScreenTest, ADropBetweenColumnsIsTaken) {
  SessionOptions options;
  options.clock = 1000;
  options.screenWidthPixels = 480;
  options.auditing = Auditing::AfterEveryCall;
  std::ostringstream out, err, trace;
  Session session(options, out, trace);
  std::istringstream in(linesOf("init;deal;down 377 196;move 300 200;move 239 202;up 239 202"));
  ASSERT_EQ(runScript(session, in, "test.kst", out, err), RunOutcome::Completed) << err.str();
  const auto& card50 = session.table()->state(50);
  EXPECT_EQ(card50.user3, 4);
  EXPECT_EQ(card50.user4, 5);
  const cards::Point ten = session.table()->state(25).place;
  EXPECT_EQ(card50.place, (cards::Point{ten.x, ten.y + 16}));
}

}  // namespace
}  // namespace kestrance::cli::testing
