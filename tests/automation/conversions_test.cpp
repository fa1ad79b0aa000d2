// SPDX-License-Identifier: MIT
#include "kestrance/automation/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrance/automation/object.h"
#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::raisedNumber;

// Pins down how a Value converts to 16- and 32-bit integers, floats, flags, strings, objects and
// arrays, and how 16-bit arithmetic behaves at its edges. Most of the checks run an operation
// inside raisedNumber and compare the error number it reports, where 0 means that nothing was
// raised. Two failures are kept apart: a number that does not fit gives overflow, while a value
// that cannot be read as the wanted type gives a mismatch. Larger groups are tables of cases run
// by one loop, with the label traced on failure.
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kTypeMismatch = 13;

// One row of the conversion table; expected is compared only when error is 0, so failing rows
// carry a dummy 0.
struct Int16Case {
  const char* label;
  Value input;
  std::int16_t expected;
  std::int32_t error;  // 0 when the conversion succeeds
};

// Serves as an object with no usable members, so that a conversion given one has no number to find
// in it.
class NoMethods final : public Object {
 public:
  DispId idOfName(std::string_view) const override { raise(ErrorNumber::NotSupported); }
  Value invoke(DispId, std::span<Value>) override { raise(ErrorNumber::NotSupported); }
};

TEST(ToInt16, RoundsHalfToEvenRaisesOverflowAndMismatch) {
  // These variables are declared before the table because some rows hold references to them, which
  // must stay valid while the loop runs.
  std::int16_t shortVar = 1234;
  float singleVar = 2.5F;
  std::int32_t longVar = 40000;
  Int16Array array;
  // Halves go to the even neighbour and the range is checked after rounding. So 32767.5 becomes
  // 32768 and overflows, while -32768.5 becomes -32768 and fits. Strings follow the same split:
  // "1e999" is a well-formed number that is too large and overflows, but "inf" is no number at all
  // and mismatches.
  const std::vector<Int16Case> cases{
      {"2.5", Value(2.5), 2, 0},
      {"3.5", Value(3.5), 4, 0},
      {"-2.5", Value(-2.5), -2, 0},
      {"-0.5", Value(-0.5), 0, 0},
      {"0.5", Value(0.5), 0, 0},
      {"1.5", Value(1.5), 2, 0},
      {"2.6", Value(2.6), 3, 0},
      {"-2.6", Value(-2.6), -3, 0},
      {"single 3.5", Value(3.5F), 4, 0},
      {"32767.4", Value(32767.4), 32767, 0},
      {"32767.5 rounds to 32768", Value(32767.5), 0, kOverflow},
      {"-32768.5 rounds to -32768", Value(-32768.5), -32768, 0},
      {"-32768.6", Value(-32768.6), 0, kOverflow},
      {"int32 32767", Value(std::int32_t{32767}), 32767, 0},
      {"int32 32768", Value(std::int32_t{32768}), 0, kOverflow},
      {"int32 -32769", Value(std::int32_t{-32769}), 0, kOverflow},
      {"NaN", Value(std::numeric_limits<double>::quiet_NaN()), 0, kOverflow},
      {"infinity", Value(std::numeric_limits<float>::infinity()), 0, kOverflow},
      {"true", Value(true), -1, 0},
      {"false", Value(false), 0, 0},
      {"empty", Value(), 0, 0},
      {"trimmed string", Value("  12 "), 12, 0},
      {"string rounds", Value("2.5"), 2, 0},
      {"string with plus", Value("+7"), 7, 0},
      {"negative string", Value("-40"), -40, 0},
      {"string True", Value("true"), -1, 0},
      {"string too big", Value("1e10"), 0, kOverflow},
      {"string out of double range", Value("1e999"), 0, kOverflow},
      {"two signs", Value("+-7"), 0, kTypeMismatch},
      {"word", Value("abc"), 0, kTypeMismatch},
      {"trailing junk", Value("12abc"), 0, kTypeMismatch},
      {"blank string", Value("  "), 0, kTypeMismatch},
      {"inf is not a number", Value("inf"), 0, kTypeMismatch},
      {"object", Value(ObjectRef(std::make_shared<NoMethods>())), 0, kTypeMismatch},
      {"array", Value::ref(array), 0, kTypeMismatch},
      {"int16 reference", Value::ref(shortVar), 1234, 0},
      {"single reference", Value::ref(singleVar), 2, 0},
      {"int32 reference", Value::ref(longVar), 0, kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Reset for each row so that a result from the previous one cannot satisfy the comparison.
    std::int16_t result = 0;
    EXPECT_EQ(raisedNumber([&] { result = toInt16(c.input); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(result, c.expected);
    }
  }
}

TEST(ToInt32, RoundsHalfToEvenAndChecksItsRange) {
  EXPECT_EQ(toInt32(Value(2.5)), 2);
  EXPECT_EQ(toInt32(Value(-3.5)), -4);
  EXPECT_EQ(toInt32(Value(2147483647.4)), 2147483647);
  // The tie between 2147483647 and 2147483648 goes to the even one, which is one past the 32-bit
  // range. At the negative end the even neighbour is the minimum itself, so the next check
  // succeeds.
  EXPECT_EQ(raisedNumber([] { (void)toInt32(Value(2147483647.5)); }), kOverflow);
  EXPECT_EQ(toInt32(Value(-2147483648.5)), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(toInt32(Value(std::int16_t{-7})), -7);
}

TEST(ToSingle, ConvertsNumbersAndRaisesOverflowBeyondItsRange) {
  EXPECT_EQ(toSingle(Value(std::int16_t{-3})), -3.0F);
  EXPECT_EQ(toSingle(Value("1.25")), 1.25F);
  EXPECT_EQ(toSingle(Value(true)), -1.0F);
  // The largest finite float is about 3.4e38, so 1e39 must raise instead of turning into infinity.
  EXPECT_EQ(raisedNumber([] { (void)toSingle(Value(1e39)); }), kOverflow);
  // Widening a float is exact, so the result equals the float nearest to 0.1 and not the double
  // 0.1.
  EXPECT_EQ(toDouble(Value(0.1F)), static_cast<double>(0.1F));
}

TEST(ToBoolAndFlag, AnyNonZeroNumberIsTrue) {
  // A flag comes from comparing with zero, not from rounding: 0.25 would round to 0 but still
  // counts as true, which is -1.
  EXPECT_EQ(toFlag(Value(0.25)), -1);
  EXPECT_EQ(toFlag(Value(std::int16_t{0})), 0);
  EXPECT_EQ(toFlag(Value("False")), 0);
  EXPECT_EQ(toFlag(Value("1")), -1);
  EXPECT_EQ(raisedNumber([] { (void)toBool(Value("maybe")); }), kTypeMismatch);
  EXPECT_EQ(asFlag(true), kTrue);
  EXPECT_EQ(asFlag(false), kFalse);
}

TEST(ToString, SpellsNumbersAndBooleans) {
  EXPECT_EQ(toString(Value(std::int16_t{-5})), "-5");
  EXPECT_EQ(toString(Value(1.5F)), "1.5");
  EXPECT_EQ(toString(Value(true)), "True");
  EXPECT_EQ(toString(Value()), "");
  // An object reference has no text form, even when it refers to nothing.
  EXPECT_EQ(raisedNumber([] { (void)toString(Value(ObjectRef())); }), kTypeMismatch);
}

TEST(ToObject, EmptyReferenceIsNotSetAndOtherValuesMismatch) {
  const ObjectRef object = std::make_shared<NoMethods>();
  EXPECT_EQ(toObject(Value(object)), object);
  // A reference that holds no object has its own number, 91, whereas a value of another kind,
  // including Empty, is a mismatch.
  EXPECT_EQ(raisedNumber([] { (void)toObject(Value(ObjectRef())); }), 91);
  EXPECT_EQ(raisedNumber([] { (void)toObject(Value(std::int16_t{1})); }), kTypeMismatch);
  EXPECT_EQ(raisedNumber([] { (void)toObject(Value()); }), kTypeMismatch);
}

TEST(ToInt16Array, NamesTheCallersArray) {
  Int16Array array;
  // Compares addresses, since the callee must work on the caller's array and not on a copy.
  EXPECT_EQ(&toInt16Array(Value::ref(array)), &array);
  EXPECT_EQ(raisedNumber([] { (void)toInt16Array(Value(std::int16_t{1})); }), kTypeMismatch);
}

struct ArithmeticCase {
  // The operands are 32 bits wide, so a caller can pass values that are already outside the 16-bit
  // range.
  std::int16_t (*operation)(std::int32_t, std::int32_t);
  const char* label;
  std::int32_t a, b;
  std::int16_t expected;
  std::int32_t error;
};

TEST(Int16Arithmetic, RaisesOverflowJustPastTheEdges) {
  // The rows sit on both sides of the limits: 181 * 181 is 32761 and fits, 182 * 182 is 33124 and
  // does not. In the last row the product is 2 to the power 32, whose low 32 bits are 0, so a
  // 32-bit multiplication that wrapped would pass the range check with a wrong 0.
  const std::vector<ArithmeticCase> cases{
      {add16, "32766 + 1", 32766, 1, 32767, 0},
      {add16, "32767 + 1", 32767, 1, 0, kOverflow},
      {add16, "-32768 + -1", -32768, -1, 0, kOverflow},
      {add16, "-32768 + 32767", -32768, 32767, -1, 0},
      {sub16, "-32767 - 1", -32767, 1, -32768, 0},
      {sub16, "-32768 - 1", -32768, 1, 0, kOverflow},
      {sub16, "0 - -32768", 0, -32768, 0, kOverflow},
      {mul16, "181 * 181", 181, 181, 32761, 0},
      {mul16, "182 * 182", 182, 182, 0, kOverflow},
      {mul16, "-1 * -32768", -1, -32768, 0, kOverflow},
      {mul16, "-1 * 32767", -1, 32767, -32767, 0},
      {mul16, "65536 * 65536 does not wrap", 65536, 65536, 0, kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::int16_t result = 0;
    EXPECT_EQ(raisedNumber([&] { result = c.operation(c.a, c.b); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(result, c.expected);
    }
  }
}

TEST(AddOffset, KeepsTheNumbersKind) {
  std::int16_t shortVar = 100;
  float x = 10.25F;
  struct Case {
    const char* label;
    Value input;
    Value expected;
  };
  const std::vector<Case> cases{
      {"int16", Value(std::int16_t{5}), Value(std::int16_t{21})},
      {"int32 stays int32 past the 16-bit range", Value(std::int32_t{40000}),
       Value(std::int32_t{40016})},
      {"single", Value(1.5F), Value(17.5F)},
      {"double", Value(1.25), Value(17.25)},
      {"int16 reference is followed", Value::ref(shortVar), Value(std::int16_t{116})},
      {"single reference is followed", Value::ref(x), Value(26.25F)},
      {"boolean adds as int16", Value(true), Value(std::int16_t{15})},
      {"empty adds as int16", Value(), Value(std::int16_t{16})},
      {"string adds as double", Value("3"), Value(19.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Values of different kinds compare unequal, so this checks the result's kind as well as its
    // number. True counts as -1, hence 15 after adding 16.
    EXPECT_EQ(addOffset(c.input, 16), c.expected);
  }
  // The sum has to fit the kind it started as: 32760 + 16 is 32776, which overflows instead of
  // widening to 32 bits.
  EXPECT_EQ(raisedNumber([] { (void)addOffset(Value(std::int16_t{32760}), 16); }), kOverflow);
  EXPECT_EQ(
      raisedNumber([] { (void)addOffset(Value(std::numeric_limits<std::int32_t>::max()), 1); }),
      kOverflow);
  EXPECT_EQ(raisedNumber([] { (void)addOffset(Value(ObjectRef()), 1); }), kTypeMismatch);
}

TEST(RoundToInt16, RoundsHalfToEvenWithinRange) {
  EXPECT_EQ(roundToInt16(4.5), 4);
  EXPECT_EQ(roundToInt16(-4.5), -4);
  EXPECT_EQ(raisedNumber([] { (void)roundToInt16(-32769.0); }), kOverflow);
}

}  // namespace
}  // namespace kestrance::automation
