// SPDX-License-Identifier: MIT
#include "kestrance/cards/card_engine_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrance/automation/array.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "kestrance/cards/card_engine_registration.h"
#include "kestrance/cards/identity.h"

namespace kestrance::cards {
namespace {

using automation::Int16Array;
using automation::RuntimeError;
using automation::Value;

// The cast selects a 16-bit Value; a plain int literal would make a 32-bit one.
Value i16(int v) { return Value(static_cast<std::int16_t>(v)); }

// Calls the engine as the game does, by name with a list of arguments.
class Engine : public ::testing::Test {
 protected:
  // The list is taken by value, so a braced list becomes a vector that invoke() can view and
  // change. Arguments made with Value::ref still point at the test's own variables after the copy.
  Value call(std::string_view name, std::vector<Value> args = {}) {
    return engine_.invoke(engine_.idOfName(name), args);
  }
  // Returns 0 when the call succeeds. An exception of another type is not caught, so it fails the
  // test.
  std::int32_t errorOf(std::string_view name, std::vector<Value> args) {
    try {
      call(name, std::move(args));
    } catch (const RuntimeError& error) {
      return error.number();
    }
    return 0;
  }
  // The places are Values, so that a test can pass integers, floats or references.
  void deal(int id, const Value& x, const Value& y) {
    call("DealCard", {Value::ref(hdc_), i16(id), x, y});
  }

  CardEngineObject engine_{nullptr};
  // No surface is registered under this handle here, so the tests look at the engine's state and
  // not at pictures.
  std::int32_t hdc_ = 1234;
};

TEST_F(Engine, NamesCompareIgnoringCaseAndArityIsChecked) {
  EXPECT_EQ(engine_.idOfName("dealcard"), engine_.idOfName("DealCard"));
  EXPECT_EQ(engine_.idOfName("GETCARDX"), engine_.idOfName("GetCardX"));
  EXPECT_EQ(errorOf("ShuffleDeck", {}), 438);
  EXPECT_EQ(errorOf("GetUser3", {}), 450);
  // DealCard takes four arguments and gets three.
  EXPECT_EQ(errorOf("DealCard", {Value::ref(hdc_), i16(1), i16(0)}), 450);
}

TEST_F(Engine, BadArgumentsRaiseRuntimeErrors) {
  Int16Array cards;
  // Indices 0 to 2, so three elements: a count of 4 runs past the end and gives 9. The first two
  // both hold card 1, which makes a block of two name a card twice, while a block of one is valid.
  cards.redim(0, 2);
  cards(0) = 1;
  cards(1) = 1;
  struct Case {
    std::string what;
    std::string_view method;
    std::vector<Value> args;
    std::int32_t error;
  };
  // The cases hold references to the one array above, so its contents must stay as they are until
  // the loop has run.
  const std::vector<Case> cases{
      {"an id between cards and symbols", "GetUser3", {i16(60)}, 5},
      {"a negative id", "GetCardValue", {i16(-1)}, 5},
      {"a write to id 0", "SetUser3", {i16(0), i16(4)}, 5},
      {"placing id 0", "DealCard", {Value::ref(hdc_), i16(0), i16(1), i16(1)}, 5},
      {"a card dealt as a symbol",
       "DealSymbol",
       {Value::ref(hdc_), i16(7), i16(0), i16(0), i16(0)},
       5},
      {"an unknown picture", "DrawSymbol", {Value::ref(hdc_), i16(2), i16(0), i16(0)}, 5},
      {"an id out of 16-bit range", "GetUser4", {Value(70000)}, 6},
      {"a place out of 16-bit range",
       "DealCard",
       {Value::ref(hdc_), i16(3), Value(40000.0f), i16(0)},
       6},
      {"a string for an id", "GetUser3", {Value("ace")}, 13},
      {"a negative block count",
       "BlockDrag",
       {Value::ref(hdc_), Value::ref(cards), i16(-1), i16(0), i16(0)},
       5},
      {"a count beyond the array",
       "BlockDrag",
       {Value::ref(hdc_), Value::ref(cards), i16(4), i16(0), i16(0)},
       9},
      {"a block naming a card twice",
       "ReturnBlockDrag",
       {Value::ref(hdc_), Value::ref(cards), i16(2), i16(0), i16(0)},
       5},
      {"one card laid at the last 16-bit place",
       "ReturnBlockDrag",
       {Value::ref(hdc_), Value::ref(cards), i16(1), i16(0), i16(32767)},
       0},
      {"a number where the block goes",
       "EndBlockDrag",
       {Value::ref(hdc_), i16(1), i16(1), i16(0), i16(0)},
       13},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.method, c.args), c.error) << c.what;

  // Now the block names two different cards and only its place can fail. The first card fits at
  // 32752, but the second lies a step lower, past 32767, and overflows. A single card at 32767 was
  // accepted above.
  cards(1) = 2;
  EXPECT_EQ(errorOf("ReturnBlockDrag",
                    {Value::ref(hdc_), Value::ref(cards), i16(2), i16(0), i16(32767 - 15)}),
            6);
}

TEST_F(Engine, PlacesAreWholePixelsRoundedHalfToEven) {
  // A half goes to the even neighbour, so 37.5 and 38.5 both give 38, and -2.5 and -1.5 both give
  // -2. Other fractions go to the nearest whole number, as 146.75 to 147.
  const std::vector<std::pair<float, int>> cases{{37.5f, 38}, {38.5f, 38}, {146.75f, 147},
                                                 {-2.5f, -2}, {-1.5f, -2}, {255.625f, 256}};
  for (const auto& [x, expected] : cases) {
    deal(1, Value(x), i16(10));
    const Value got = call("GetCardX", {i16(1)});
    EXPECT_EQ(got, i16(expected)) << x;
  }
  float y = 120.5f;
  deal(2, i16(5), Value::ref(y));  // by reference, as the game hands on the host's values
  EXPECT_EQ(call("GetCardY", {i16(2)}), i16(120));
}

TEST_F(Engine, FlagsReadBackAsMinusOneOrZero) {
  std::int16_t id = 9;
  // A nonzero number counts as true and reads back as -1, not as the 5 that was stored.
  call("SetCardStatus", {Value::ref(id), i16(5)});
  EXPECT_EQ(call("GetCardStatus", {Value::ref(id)}), i16(-1));
  call("SetCardStatus", {i16(9), Value(false)});
  EXPECT_EQ(call("GetCardStatus", {i16(9)}), i16(0));
  // 115 is a symbol's id: symbols carry this flag as cards do, and SetDefaultValues clears it for
  // them.
  call("SetCardIsBlocked", {i16(115), Value(true)});
  EXPECT_EQ(call("GetCardIsBlocked", {i16(115)}), i16(-1));
  call("SetDefaultValues");
  EXPECT_EQ(call("GetCardIsBlocked", {i16(115)}), i16(0));
}

TEST_F(Engine, ValueSuitAndColourTellCardsFromEverythingElse) {
  struct Case {
    int id, value, suit, colour;
  };
  // Ids 1 to 52 run in suits of 13, so 27 is 2 * 13 + 1: suit 2, value 1. Suits 1 and 2 have
  // colour 1, suits 0 and 3 colour 0. Symbols and id 0 answer value 0, suit 4 and colour 2, which
  // no card has.
  const std::vector<Case> cases{{1, 1, 0, 0},   {13, 13, 0, 0}, {14, 1, 1, 1},
                                {27, 1, 2, 1},  {40, 1, 3, 0},  {52, 13, 3, 0},
                                {114, 0, 4, 2}, {126, 0, 4, 2}, {0, 0, 4, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(call("GetCardValue", {i16(c.id)}), i16(c.value)) << c.id;
    EXPECT_EQ(call("GetCardSuit", {i16(c.id)}), i16(c.suit)) << c.id;
    EXPECT_EQ(call("GetCardColor", {i16(c.id)}), i16(c.colour)) << c.id;
  }
}

TEST_F(Engine, AGestureThroughLateBinding) {
  // An empty column's symbol and a king on another column.
  call("DealSymbol", {Value::ref(hdc_), i16(116), i16(0), Value(255.625f), i16(121)});
  // The number that the game would read back from a drop target; 3 here and 1 on the king, so the
  // two cannot be confused.
  call("SetUser3", {i16(116), i16(3)});
  call("SetCardStatus", {i16(13), Value(true)});
  deal(13, Value(37.875f), i16(121));
  call("SetUser3", {i16(13), i16(1)});

  // The king's corner is at 38, 121 after rounding, so this press lies 12 pixels right of it and 9
  // below, on the card.
  float X = 50, Y = 130;
  const Value pressed = call("InitDrag", {Value::ref(hdc_), Value::ref(X), Value::ref(Y)});
  ASSERT_EQ(pressed, i16(13));

  Int16Array dragCards;
  dragCards.redim(0, 1);
  dragCards(0) = 13;
  // The count travels apart from the array, which has room for two entries. Only the first is part
  // of the block.
  std::int16_t dragCount = 1;
  // The pointer ends 14 pixels right of and 19 below the corner of the symbol at 256, 121, so the
  // drop falls on it.
  X = 270;
  Y = 140;
  call("BlockDrag", {Value::ref(hdc_), Value::ref(dragCards), Value::ref(dragCount), Value::ref(X),
                     Value::ref(Y)});
  const Value target = call("EndBlockDrag", {Value::ref(hdc_), Value::ref(dragCards),
                                             Value::ref(dragCount), Value::ref(X), Value::ref(Y)});
  ASSERT_EQ(target, i16(116));
  // The returned Value goes straight back in as an id, as late-bound code would pass it.
  EXPECT_EQ(call("GetUser3", {target}), i16(3));

  // References to 16-bit integers here, where the drag passed floats: the engine takes both for a
  // place.
  std::int16_t x = 256, y = 121;
  call("ReturnBlockDrag", {Value::ref(hdc_), Value::ref(dragCards), Value::ref(dragCount),
                           Value::ref(x), Value::ref(y)});
  EXPECT_EQ(call("GetCardX", {i16(13)}), i16(256));
  EXPECT_EQ(call("GetCardY", {i16(13)}), i16(121));

  // A press on bare felt reports 0, whose user values read 0.
  X = 700;
  Y = 500;
  const Value nothing = call("InitDrag", {Value::ref(hdc_), Value::ref(X), Value::ref(Y)});
  EXPECT_EQ(nothing, i16(0));
  EXPECT_EQ(call("GetUser3", {nothing}), i16(0));
  EXPECT_EQ(call("GetUser4", {nothing}), i16(0));
}

TEST_F(Engine, WinSequenceReturnsAtOnceAndTicksUntilAPressEndsIt) {
  // All 52 cards lie on one place, away from the press at 0, 0 below. That press therefore hits no
  // card and still has to end the display.
  for (int id = 1; id <= 52; ++id) deal(id, i16(364), i16(10));
  call("WinSequence", {Value::ref(hdc_)});
  EXPECT_TRUE(engine_.model().winDisplay().isRunning());
  // A tick answers whether the display is still running, so it turns false once the press has
  // ended it.
  EXPECT_TRUE(engine_.tickWinDisplay());
  float X = 0, Y = 0;
  call("InitDrag", {Value::ref(hdc_), Value::ref(X), Value::ref(Y)});
  EXPECT_FALSE(engine_.model().winDisplay().isRunning());
  EXPECT_FALSE(engine_.tickWinDisplay());
}

TEST(CardEngineRegistration, CreatesEnginesByProgIdAndTellsTheHost) {
  std::shared_ptr<CardEngineObject> seen;
  // The callback keeps the engine it is given, to be compared with the object that the creator
  // receives.
  registerCardEngine([&seen](const std::shared_ptr<CardEngineObject>& engine) { seen = engine; });
  const automation::ObjectRef object = automation::createObject("qcard.class1");
  // Stops here if the callback never ran, since the next line needs the engine it stored.
  ASSERT_TRUE(seen);
  EXPECT_EQ(object.get(), seen.get());
  // The registered callback refers to the local variable seen, so it must not outlive this test.
  automation::unregisterClass(kProgId);
}

}  // namespace
}  // namespace kestrance::cards
