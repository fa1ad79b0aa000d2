// SPDX-License-Identifier: MIT
#include "kestrance/automation/object.h"

#include <gtest/gtest.h>

#include <vector>

#include "kestrance/automation/conversions.h"
#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::raisedNumber;

// Exercises late-bound calls: a method table turns a name into an id and checks the argument
// count, and an object then acts on the id. The Recorder object writes through its reference
// arguments, so the tests can see changes arrive in the caller's own variables. Two error numbers
// separate an unknown name or id from a known method with the wrong number of arguments. The rest
// checks that a Value keeps its exact kind.
constexpr std::int32_t kNotSupported = 438;
constexpr std::int32_t kWrongArgumentCount = 450;

// Each row gives a name, an id and the number of arguments. The table is a function-local static,
// built on first use and shared by the tests and Recorder.
const MethodTable& engineTable() {
  static const MethodTable table{{"SetCardX", 10, 2}, {"InitDrag", 20, 3}, {"Reset", 30, 0}};
  return table;
}

// A callee that writes through its by-reference arguments, as the card engine does with X and Y.
class Recorder final : public Object {
 public:
  DispId idOfName(std::string_view name) const override { return engineTable().idOfName(name); }
  Value invoke(DispId id, std::span<Value> args) override {
    // check raises for an unknown id or a wrong count before a case runs, so the cases can index
    // args without testing its size. It also means that default is reached only for Reset.
    switch (engineTable().check(id, args.size()).id) {
      // std::get throws when the stored alternative is not this pointer type, so the first
      // argument must be an int16 reference; the second may be anything toInt16 accepts.
      case 10:
        *std::get<std::int16_t*>(args[0].storage()) = toInt16(args[1]);
        return {};
      case 20:
        *std::get<float*>(args[0].storage()) = 99.5F;
        *std::get<std::int32_t*>(args[1].storage()) = 70000;
        // Gives storage to an array that the caller may pass without any, then fills its last
        // entry.
        toInt16Array(args[2]).redim(0, 2);
        toInt16Array(args[2])(2) = 5;
        return Value(std::int16_t{42});
      default:
        ++resets;
        return {};
    }
  }
  int resets = 0;
};

TEST(MethodTable, NamesCompareIgnoringCase) {
  for (const char* spelling : {"SetCardX", "setcardx", "SETCARDX", "sEtCaRdX"}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(engineTable().idOfName(spelling), 10);
  }
  EXPECT_EQ(engineTable().idOfName("reset"), 30);
}

TEST(MethodTable, UnknownNameOrIdIsNotSupported) {
  // Names must match as a whole: a shorter prefix, a longer name, an empty one and one with an
  // inner space are all refused.
  for (const char* name : {"SetCard", "SetCardXY", "", "Set CardX"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(raisedNumber([&] { (void)engineTable().idOfName(name); }), kNotSupported);
  }
  EXPECT_EQ(raisedNumber([] { (void)engineTable().check(11, 2); }), kNotSupported);
}

TEST(MethodTable, WrongArgumentCountIsRefused) {
  EXPECT_EQ(engineTable().check(20, 3).name, "InitDrag");
  EXPECT_EQ(raisedNumber([] { (void)engineTable().check(20, 2); }), kWrongArgumentCount);
  EXPECT_EQ(raisedNumber([] { (void)engineTable().check(30, 1); }), kWrongArgumentCount);
}

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(equalsIgnoringCase("Form_MouseDown", "FORM_MOUSEDOWN"));
  EXPECT_FALSE(equalsIgnoringCase("Reset", "Rese"));
  EXPECT_FALSE(equalsIgnoringCase("a_", "A-"));
  EXPECT_FALSE(equalsIgnoringCase("[", "{"));  // 0x5B and 0x7B differ by the case bit alone
}

TEST(InvokeByName, DispatchesAndReportsUnknownNames) {
  Recorder recorder;
  std::vector<Value> none;
  invokeByName(recorder, "RESET", none);
  EXPECT_EQ(recorder.resets, 1);
  EXPECT_EQ(raisedNumber([&] { invokeByName(recorder, "Deal", none); }), kNotSupported);
  EXPECT_EQ(raisedNumber([&] { invokeByName(recorder, "SetCardX", none); }), kWrongArgumentCount);
}

TEST(ValueReference, CalleeWritesReachTheCallersVariables) {
  Recorder recorder;
  std::int16_t card = 0;
  std::vector<Value> setArgs{Value::ref(card), Value(12.5)};
  invokeByName(recorder, "SetCardX", setArgs);
  // 12.5 is halfway and goes to the even neighbour, 12.
  EXPECT_EQ(card, 12);

  float x = 1.0F;
  std::int32_t wide = 0;
  // Passed without storage on purpose, so the checks after the call show that the callee's redim
  // reached this very array.
  Int16Array block;
  std::vector<Value> dragArgs{Value::ref(x), Value::ref(wide), Value::ref(block)};
  EXPECT_EQ(invokeByName(recorder, "InitDrag", dragArgs), Value(std::int16_t{42}));
  EXPECT_EQ(x, 99.5F);
  EXPECT_EQ(wide, 70000);
  ASSERT_TRUE(block.hasStorage());
  EXPECT_EQ(block.upperBound(), 2);
  EXPECT_EQ(block(2), 5);
}

TEST(ValueReference, DereferencedReadsTheVariableNow) {
  float y = 3.0F;
  const Value ref = Value::ref(y);
  EXPECT_TRUE(ref.isReference());
  // Changed after the reference was made: dereferencing has to read the variable at that moment,
  // not a value saved earlier.
  y = 4.5F;
  EXPECT_EQ(ref.dereferenced(), Value(4.5F));
  EXPECT_FALSE(ref.dereferenced().isReference());
  Int16Array array;
  // An array has no by-value kind to turn into here, so dereferencing leaves it a reference.
  EXPECT_EQ(Value::ref(array).dereferenced().kind(), ValueKind::Int16ArrayRef);
}

TEST(Value, EachConstructorMakesItsOwnKind) {
  EXPECT_EQ(Value().kind(), ValueKind::Empty);
  EXPECT_EQ(Value(std::int16_t{1}).kind(), ValueKind::Int16);
  EXPECT_EQ(Value(1).kind(), ValueKind::Int32);
  EXPECT_EQ(Value(1.0F).kind(), ValueKind::Single);
  EXPECT_EQ(Value(1.0).kind(), ValueKind::Double);
  EXPECT_EQ(Value(true).kind(), ValueKind::Boolean);
  EXPECT_EQ(Value("QCard.Class1").kind(), ValueKind::String);
  EXPECT_EQ(Value(ObjectRef()).kind(), ValueKind::Object);
  EXPECT_NE(Value(std::int16_t{1}), Value(1));  // same number, different kinds
}

}  // namespace
}  // namespace kestrance::automation
