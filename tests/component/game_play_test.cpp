// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>

#include "board/apartment.h"
#include "component/game_play_object.h"
#include "game_fixture.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/automation/creation.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"

namespace kestrance::testing {
namespace {

using automation::Value;

// Drives the game's methods twice over: directly on GamePlay objects, which return status codes,
// and through the late-bound object, which raises errors instead. Both reach one shared board, so
// a test can act through one object and look at the result through gameBoard(). The usual order is
// InitializeGame, then mnuDeal_Click, then mouse calls, with a card number queued in the recording
// engine before each mouse press that should hit a card.
class GamePlayTest : public GameFixture {};

TEST_F(GamePlayTest, TheTwoMessagesShowTheirTextsAndCaptionsEvenBeforeInitializeGame) {
  // The two calls pass unrelated handles, -12345 and 0, to show that the message does not depend
  // on a valid one.
  EXPECT_EQ(game.mnuInstructions_Click(-12345), kSuccess);
  EXPECT_EQ(game.mnuSettings_Click(0), kSuccess);
  ASSERT_EQ(host->messages.size(), 2u);
  EXPECT_EQ(host->messages[0].text,
            "Sorry, no instructions available yet, check out the website for updates.");
  EXPECT_EQ(host->messages[0].caption, "No Instructions!");
  EXPECT_EQ(host->messages[1].text,
            "Sorry, no settings to play with yet, check out the website for updates.");
  EXPECT_EQ(host->messages[1].caption, "No Settings!");
  // Showing a message must not create a card engine; that waits for InitializeGame.
  EXPECT_TRUE(engines.empty());
}

TEST_F(GamePlayTest, EveryMethodBeforeInitializeGameFailsOrNotAsTheBoardDictates) {
  std::int16_t b = 1, s = 0;
  float px = 5, py = 5;
  // Error 91 is an object variable that is not set, error 9 a subscript out of range: which one
  // comes depends on whether the method first needs an object or an array element.
  EXPECT_EQ(game.mnuDeal_Click(hdc), automation::statusOf(91));
  EXPECT_EQ(game.Shuffle(52), automation::statusOf(9));
  EXPECT_EQ(game.Form_MouseDown(hdc, b, s, px, py), automation::statusOf(91));
  EXPECT_EQ(automation::lastError().number, 91);
  EXPECT_EQ(game.Form_MouseMove(hdc, b, s, px, py), kSuccess);
  // A call that succeeds also clears the error 91 left by the press before it.
  EXPECT_EQ(automation::lastError().number, 0);
  EXPECT_EQ(game.Form_MouseUp(hdc, b, s, px, py), kSuccess);
  EXPECT_EQ(gameBoard().DragCards.upperBound(), 0);
  EXPECT_EQ(game.Form_DblClick(hdc), automation::statusOf(9));
  // A status is the error number added to 0x800A0000, so 9 becomes 0x800A0009.
  EXPECT_EQ(automation::statusOf(9), 0x800A0009u);
}

TEST_F(GamePlayTest, TwoObjectsShareOneGame) {
  GamePlay other;
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  // Dealing the seven columns uses 28 of the 52 cards, which leaves 24 in pile 8; entry 24 is its
  // top card.
  const std::int16_t top = gameBoard().Piles(8, 24);
  // The queued number is what the next InitDrag answers, as if the pointer were on that card.
  engine().initDragResults.push_back(top);
  // The press goes through the second object, though only the first was initialized and dealt. The
  // card still moves from pile 8 to pile 9 of the one board.
  ASSERT_EQ(other.Form_MouseDown(hdc, button, shift, x, y), kSuccess);
  EXPECT_EQ(gameBoard().Piles(9, 1), top);
  EXPECT_EQ(engines.size(), 1u);
}

// The late-bound face, by name and by dispatch id, gives what the direct calls give.
class GamePlayObjectTest : public GameFixture {
 protected:
  // The class must be registered before createObject can find it. The lower-case name shows that
  // the lookup ignores case.
  void SetUp() override {
    GameFixture::SetUp();
    registerGamePlayClass();
    object = automation::createObject("kestrance.gameplay");
  }
  // Undoes SetUp in reverse: the object goes first, then its class, then the fixture beneath them.
  void TearDown() override {
    object.reset();
    automation::unregisterClass("Kestrance.GamePlay");
    GameFixture::TearDown();
  }
  Value call(std::string_view name, std::span<Value> args) {
    return automation::invokeByName(*object, name, args);
  }
  automation::ObjectRef object;
};

TEST_F(GamePlayObjectTest, DispatchIdsFollowTheInterfaceOrder) {
  // The interface's ids, written out here: the object's table and its dispatch both come from
  // identity::kMethods, so only ids from elsewhere can show that table wrong.
  const std::array<std::pair<std::string_view, automation::DispId>, 9> interface {
    {
      {"mnuDeal_Click", 0x60030000}, {"Shuffle", 0x60030001}, {"InitializeGame", 0x60030002},
          {"Form_MouseDown", 0x60030003}, {"Form_MouseUp", 0x60030004},
          {"Form_MouseMove", 0x60030005}, {"Form_DblClick", 0x60030006},
          {"mnuInstructions_Click", 0x60030007}, {"mnuSettings_Click", 0x60030008},
    }
  };
  // Stops here on a different count, since the loop indexes both tables with the same i.
  ASSERT_EQ(identity::kMethods.size(), interface.size());
  for (std::size_t i = 0; i < interface.size(); ++i) {
    EXPECT_EQ(identity::kMethods[i].name, interface[i].first);
    EXPECT_EQ(object->idOfName(interface[i].first), interface[i].second);
  }
  EXPECT_EQ(object->idOfName("FORM_MOUSEUP"), 0x60030004);
  EXPECT_EQ(object->idOfName("form_mousemove"), 0x60030005);
  try {
    (void)object->idOfName("Form_Click");
    FAIL() << "an unknown name was accepted";
  } catch (const automation::RuntimeError& e) {
    // Error 438 is the one for a member the object does not support.
    EXPECT_EQ(e.number(), 438);
  }
}

TEST_F(GamePlayObjectTest, ADealByNameMatchesADirectDeal) {
  // The method has no return value, so the late-bound call gives an empty one.
  ASSERT_TRUE(call("InitializeGame", {}).isEmpty());
  std::array<Value, 1> deal{std::int32_t{77}};
  call("mnuDeal_Click", deal);
  // The deck and the calls are copied because the direct deal below plays on the same shared board
  // and would overwrite them.
  const std::vector<std::int16_t> lateDeck(gameBoard().Deck.entries().begin(),
                                           gameBoard().Deck.entries().end());
  const auto lateCalls = engine().calls;

  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(77), kSuccess);
  EXPECT_EQ(std::vector<std::int16_t>(gameBoard().Deck.entries().begin(),
                                      gameBoard().Deck.entries().end()),
            lateDeck);
  EXPECT_EQ(engine().calls, lateCalls);
}

TEST_F(GamePlayObjectTest, MouseArgumentsByReferenceComeBackUnchanged) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  engine().initDragResults.push_back(gameBoard().Piles(8, 24));
  std::int16_t b = 4, s = 1;
  float px = 40.5f, py = 12.25f;
  // References let the method write to the caller's variables, so the checks below can show that
  // it leaves all four as they were.
  std::array<Value, 5> args{std::int32_t{hdc}, Value::ref(b), Value::ref(s), Value::ref(px),
                            Value::ref(py)};
  call("Form_MouseDown", args);
  // The recorded call proves that the referenced values arrived: handle 77 and the point 40.5,
  // 12.25.
  EXPECT_EQ(engine().callsNamed({"InitDrag"}).back(), "InitDrag(&77L, &40.5f, &12.25f)");
  EXPECT_EQ(gameBoard().PileCount(9), 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(px, 40.5f);
  EXPECT_EQ(py, 12.25f);

  // By value, with other numeric kinds, as a script passes them.
  engine().initDragResults.push_back(gameBoard().Piles(8, 23));
  // None of these has the parameter's own type: the handle comes as a double, the button as a
  // 32-bit integer, y as a 16-bit one. Each must be converted before the call.
  std::array<Value, 5> byValue{1.0, std::int32_t{1}, std::int16_t{0}, 41.0, std::int16_t{13}};
  call("form_mousedown", byValue);
  EXPECT_EQ(gameBoard().PileCount(9), 2);
}

TEST_F(GamePlayObjectTest, AFailingMethodRaisesItsErrorToTheLateBoundCaller) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  // One more than the 52 cards of the deck, so the shuffle itself runs out of its array.
  std::array<Value, 1> args{std::int16_t{53}};
  try {
    call("Shuffle", args);
    FAIL() << "Shuffle 53 succeeded";
  } catch (const automation::RuntimeError& e) {
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.description(), "Subscript out of range");
  }
  std::array<Value, 2> tooMany{std::int16_t{1}, std::int16_t{2}};
  try {
    call("Shuffle", tooMany);
    FAIL() << "a wrong argument count was accepted";
  } catch (const automation::RuntimeError& e) {
    // Error 450 is a wrong number of arguments.
    EXPECT_EQ(e.number(), 450);
  }
  // 70000 does not fit a 16-bit integer, whose largest value is 32767. The result is overflow,
  // error 6, and not the error 9 that Shuffle gives for 53, so it comes from converting the
  // argument.
  std::array<Value, 1> overflow{70000.0};
  try {
    call("Shuffle", overflow);
    FAIL() << "an out-of-range deck size was accepted";
  } catch (const automation::RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST_F(GamePlayObjectTest, TheFactoryCountsLiveObjectsAndLocks) {
  auto& counter = component::serverCounter();
  EXPECT_FALSE(counter.canUnload());  // the fixture's object lives
  object.reset();
  // The fixture's own game object is still alive here, but only the one made through the class
  // counts.
  EXPECT_TRUE(counter.canUnload());
  // A lock keeps the library loaded even with no live object, and releasing it restores the
  // earlier state.
  component::gamePlayFactory().lockServer(true);
  EXPECT_FALSE(counter.canUnload());
  component::gamePlayFactory().lockServer(false);
  EXPECT_TRUE(counter.canUnload());
}

}  // namespace
}  // namespace kestrance::testing
