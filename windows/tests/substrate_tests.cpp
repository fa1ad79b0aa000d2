// SPDX-License-Identifier: MIT
// The Windows substrate on its own: our values through IDispatch and back, references and arrays
// written by the callee, errors carried by EXCEPINFO, and creation by programmatic identifier.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/windows/com_errors.h"
#include "automation/windows/dispatch_object.h"
#include "automation/windows/object_dispatch.h"
#include "automation/windows/variant_values.h"
#include "kestrance/automation/conversions.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "kestrance/automation/object.h"

namespace {

using namespace kestrance::automation;
using kestrance::automation::windows::DispatchObject;
using kestrance::automation::windows::dispatchOf;

// An object served through IDispatch that keeps what it received and writes through references.
class Callee final : public Object {
 public:
  // Numbering starts at 1 because 0 is DISPID_VALUE, the default member, in IDispatch.
  enum : DispId { kEcho = 1, kBump, kSumAndMark, kRedim, kFail, kKinds };

  DispId idOfName(std::string_view name) const override { return table().idOfName(name); }

  // Checks the argument count, records the arguments, then runs the method. The switch can index
  // args without further checks because the table fixes how many each method takes.
  Value invoke(DispId id, std::span<Value> args) override {
    // A wrong count ends the call here with error 450, before received changes.
    table().check(id, args.size());
    received.assign(args.begin(), args.end());
    switch (id) {
      case kEcho:
        // Returns the value itself, since a returned reference would point into the call's
        // temporaries.
        return args[0].dereferenced();
      case kBump:
        *std::get<std::int16_t*>(args[0].storage()) += 1;
        *std::get<std::int32_t*>(args[1].storage()) += 100000;
        *std::get<float*>(args[2].storage()) += 0.5F;
        return {};
      case kSumAndMark: {
        Int16Array& array = toInt16Array(args[0]);
        // Stored before the array is indexed, so a test can still read it after the call has
        // failed with error 9.
        arrayHadStorage = array.hasStorage();
        if (arrayHadStorage) arrayLowerBound = array.lowerBound();
        std::int32_t sum = 0;
        // The sum is taken before the first entry is overwritten, so the 99 written below is not
        // part of the result.
        for (const auto entry : array.entries()) sum += entry;
        array(array.lowerBound()) = 99;
        return Value(sum);
      }
      case kRedim:
        // Replaces the caller's bounds with 5 to 7, so index 6 is valid only if the new bounds
        // took effect.
        toInt16Array(args[0]).redim(5, 7);
        toInt16Array(args[0])(6) = 7;
        return {};
      case kFail:
        // Leaves by throwing, so control does not run on into the default case.
        raise(toInt32(args[0]), toString(args[1]));
      default:
        return {};
    }
  }

  // References among these point into the call's own temporaries: read them during the call only.
  std::vector<Value> received;
  // Set by SumAndMark alone. The lower bound below is updated only when the array has storage, and
  // otherwise keeps its previous value.
  bool arrayHadStorage = false;
  std::int32_t arrayLowerBound = 0;

 private:
  static const MethodTable& table() {
    // Each row gives a name, its id and the exact number of arguments. A new method needs a row
    // here as well as a case in invoke.
    static const MethodTable methods{
        {"Echo", kEcho, 1},   {"Bump", kBump, 3}, {"SumAndMark", kSumAndMark, 1},
        {"Redim", kRedim, 1}, {"Fail", kFail, 2}, {"Kinds", kKinds, 0}};
    return methods;
  }
};

// The callee behind a real IDispatch, called as the game calls its card engine.
struct Served {
  // Kept beside the caller so that tests can look directly at what arrived, while their calls go
  // through IDispatch.
  std::shared_ptr<Callee> callee = std::make_shared<Callee>();
  std::shared_ptr<DispatchObject> caller;

  Served() {
    IDispatch* dispatch = dispatchOf(callee, L"Test.Callee");
    caller = std::make_shared<DispatchObject>(dispatch);
    // Drops the reference obtained from dispatchOf. It comes after the caller is built, because
    // the caller must hold its own reference by then.
    dispatch->Release();
  }
  // Takes the arguments by value, which gives invokeByName a list of its own to work on.
  Value call(std::string_view name, std::vector<Value> args) {
    return invokeByName(*caller, name, args);
  }
};

struct ValueCase {
  const char* name;
  Value value;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class ValuesThroughDispatch : public ::testing::TestWithParam<ValueCase> {};

// Checks the two directions separately: received shows how the value arrived, and the result shows
// how it came back.
TEST_P(ValuesThroughDispatch, ArriveAndComeBackAsTheyWere) {
  Served served;
  const Value result = served.call("Echo", {GetParam().value});
  ASSERT_EQ(served.callee->received.size(), 1U);
  EXPECT_EQ(served.callee->received[0], GetParam().value);
  EXPECT_EQ(result, GetParam().value);
}

// The numbers sit where a wrong conversion would show: the smallest int16, the largest int32, and
// -0.1, which would change if it passed through a float. The utf8 row has characters of two and
// three bytes, which must survive the change to UTF-16 and back. Empty and the empty string are
// separate rows because they are different kinds.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ValuesThroughDispatch,
    ::testing::Values(ValueCase{"empty", Value()}, ValueCase{"int16", Value(std::int16_t{-32768})},
                      ValueCase{"int32", Value(std::int32_t{2147483647})},
                      ValueCase{"single", Value(37.875F)}, ValueCase{"double", Value(-0.1)},
                      ValueCase{"true", Value(true)}, ValueCase{"false", Value(false)},
                      ValueCase{"ascii", Value("No Settings!")},
                      ValueCase{"utf8", Value("D\xC3\xA9j\xC3\xA0 vu \xE2\x99\xA0")},
                      ValueCase{"empty_string", Value("")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValuesThroughDispatch, AnObjectArrivesAsOneThatCanBeCalled) {
  Served served;
  Served inner;
  served.call("Echo", {Value(ObjectRef(inner.callee))});
  ASSERT_EQ(served.callee->received[0].kind(), ValueKind::Object);
  // Copies the reference out of the record before calling through it.
  ObjectRef passed = std::get<ObjectRef>(served.callee->received[0].storage());
  ASSERT_TRUE(passed);
  std::vector<Value> args{Value(std::int16_t{5})};
  // The 5 has to come back from the inner object, which shows that the object passed is usable and
  // not merely present.
  EXPECT_EQ(invokeByName(*passed, "Echo", args), Value(std::int16_t{5}));
}

TEST(ReferencesThroughDispatch, WhatTheCalleeWritesReachesTheCallersVariables) {
  Served served;
  std::int16_t small = 41;
  std::int32_t large = 7;
  float single = 1.25F;
  // The callee adds 1, 100000 and 0.5, giving 42, 100007 and 1.75. The second result does not fit
  // 16 bits, so a write of the wrong width would show, and the floats are exact in binary, so
  // plain equality works.
  served.call("Bump", {Value::ref(small), Value::ref(large), Value::ref(single)});
  EXPECT_EQ(small, 42);
  EXPECT_EQ(large, 100007);
  EXPECT_EQ(single, 1.75F);
}

TEST(ArraysThroughDispatch, TheCalleeReadsTheEntriesAndItsWritesComeBack) {
  Served served;
  Int16Array block;
  block.redim(0, 2);  // as DragCards: counted from 0
  block(0) = 5;
  block(1) = 6;
  block(2) = 0;
  // 5 + 6 + 0 = 11, summed before the callee writes 99 into the first entry.
  EXPECT_EQ(served.call("SumAndMark", {Value::ref(block)}), Value(std::int32_t{11}));
  EXPECT_EQ(block(0), 99);
  EXPECT_EQ(block(1), 6);
  EXPECT_EQ(block.lowerBound(), 0);
  EXPECT_EQ(block.upperBound(), 2);
}

TEST(ArraysThroughDispatch, KeepTheirOwnLowerBound) {
  Served served;
  Int16Array counted;
  // With bounds 1 to 3 the callee must see 1 as the lower bound. Had the array been renumbered
  // from 0 on the way, the recorded bound would differ.
  counted.redim(1, 3);
  counted(1) = 10;
  served.call("SumAndMark", {Value::ref(counted)});
  EXPECT_EQ(served.callee->arrayLowerBound, 1);
  EXPECT_EQ(counted(1), 99);
}

TEST(ArraysThroughDispatch, ACalleeThatResizesGivesTheCallerTheNewBounds) {
  Served served;
  Int16Array block;
  // Starts with a single entry at index 0, so none of the bounds checked below can be left over
  // from before the call.
  block.redim(0, 0);
  served.call("Redim", {Value::ref(block)});
  EXPECT_EQ(block.lowerBound(), 5);
  EXPECT_EQ(block.upperBound(), 7);
  EXPECT_EQ(block(6), 7);
}

TEST(ArraysThroughDispatch, AnArrayWithNoStorageArrivesWithout) {
  Served served;
  // Never given bounds, so it has no storage; the failed call must not give it any.
  Int16Array none;
  try {
    served.call("SumAndMark", {Value::ref(none)});
    ADD_FAILURE() << "the callee indexed an array with no storage";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 9);
  }
  EXPECT_FALSE(served.callee->arrayHadStorage);
  EXPECT_FALSE(none.hasStorage());
}

TEST(ErrorsThroughDispatch, ARuntimeErrorArrivesWithItsNumberAndDescription) {
  struct Case {
    std::int32_t number;
    std::string description;
    std::string expected;
  };
  // An empty description is replaced by the runtime's own text for that number, while a given one
  // arrives unchanged.
  for (const auto& c : std::vector<Case>{{9, "", "Subscript out of range"},
                                         {5, "", "Invalid procedure call or argument"},
                                         {1000, "Card engine is tired", "Card engine is tired"}}) {
    Served served;
    try {
      served.call("Fail", {Value(c.number), Value(c.description)});
      ADD_FAILURE() << "no error for " << c.number;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(error.description(), c.expected);
    }
  }
}

TEST(ErrorsThroughDispatch, UnknownNamesAndWrongArgumentCountsAreTheRuntimesErrors) {
  Served served;
  try {
    (void)served.caller->idOfName("NoSuchMethod");
    ADD_FAILURE() << "an unknown name was found";
  } catch (const RuntimeError& error) {
    // A failed name lookup is reported as a thrown 438, not as a special id.
    EXPECT_EQ(error.number(), 438);
  }
  try {
    // Echo takes one argument and gets none.
    served.call("Echo", {});
    ADD_FAILURE() << "a call with too few arguments went through";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 450);
  }
  // Names compare without regard to case, as the runtime compares them.
  EXPECT_EQ(served.caller->idOfName("eCHO"), Callee::kEcho);
}

TEST(ErrorsThroughDispatch, AnArgumentOfAKindOurValuesCannotHoldIsATypeMismatch) {
  VARIANT null;
  VariantInit(&null);
  // Null has an error number of its own, 94; it is not reported as 13, the number that
  // DISP_E_TYPEMISMATCH maps to.
  V_VT(&null) = VT_NULL;
  try {
    (void)kestrance::automation::windows::takeValue(null);
    ADD_FAILURE() << "Null was taken for a value";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 94);
  }
}

TEST(ErrorNumbers, FailedResultsMapToTheRuntimesNumbers) {
  struct Case {
    HRESULT result;
    std::int32_t number;
  };
  // Two different results share 438. For 0x800A005B the number is the low half, 0x5B = 91. E_FAIL
  // has no runtime number and passes through as it is.
  for (const auto& c : std::vector<Case>{{DISP_E_UNKNOWNNAME, 438},
                                         {DISP_E_MEMBERNOTFOUND, 438},
                                         {DISP_E_BADPARAMCOUNT, 450},
                                         {DISP_E_TYPEMISMATCH, 13},
                                         {DISP_E_OVERFLOW, 6},
                                         {static_cast<HRESULT>(0x800A005BU), 91},
                                         {E_FAIL, static_cast<std::int32_t>(E_FAIL)}}) {
    EXPECT_EQ(kestrance::automation::windows::errorNumberOf(c.result), c.number)
        << std::hex << c.result;
  }
  // The opposite direction: number 9 goes back into the low half of 0x800A0000.
  EXPECT_EQ(kestrance::automation::windows::resultOf(9), static_cast<HRESULT>(0x800A0009U));
}

TEST(ReceivedArguments, AVariantByReferenceBecomesAReferenceToTheVariable) {
  // As a script host passes its variables: each a VARIANT, handed over by reference.
  VARIANT variable;
  VariantInit(&variable);
  V_VT(&variable) = VT_I2;
  V_I2(&variable) = 3;
  VARIANTARG arg;
  VariantInit(&arg);
  V_VT(&arg) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&arg) = &variable;
  // One positional argument and no named ones. The argument points to variable, so variable must
  // outlive both params and received.
  DISPPARAMS params{&arg, nullptr, 1, 0};

  kestrance::automation::windows::ReceivedArguments received(params);
  // The inner VT_I2 decides the kind, not the VT_VARIANT wrapped around it.
  ASSERT_EQ(received.values()[0].kind(), ValueKind::Int16Ref);
  *std::get<std::int16_t*>(received.values()[0].storage()) = 12;
  // The test reads variable after this call, which is what guarantees that the 12 has reached it,
  // with its type still VT_I2.
  received.copyBack();
  EXPECT_EQ(V_VT(&variable), VT_I2);
  EXPECT_EQ(V_I2(&variable), 12);
}

TEST(Creation, AClassRegisteredInTheProcessIsFoundFirst) {
  auto callee = std::make_shared<Callee>();
  // The factory hands out the same callee each time, so the comparison below proves that this
  // registration was used. The lookup is made in a different case on purpose.
  registerClass("Test.Local", [callee] { return ObjectRef(callee); });
  EXPECT_EQ(createObject("test.LOCAL"), callee);
  // Registrations last for the whole process; left in place, this one would keep the callee alive
  // and be visible to later tests.
  unregisterClass("Test.Local");
}

TEST(Creation, AnUnknownProgrammaticIdentifierCannotBeCreated) {
  try {
    (void)createObject("Kestrance.NoSuchClass");
    ADD_FAILURE() << "created a class that nobody registered";
  } catch (const RuntimeError& error) {
    // Error 429 reports a failed creation, with the system's reason added to the description.
    EXPECT_EQ(error.number(), 429);
    // The runtime's text, then the identifier and why (CO_E_CLASSSTRING from CLSIDFromProgID).
    EXPECT_EQ(error.description(),
              "ActiveX component can't create object (Kestrance.NoSuchClass: no class registered "
              "under this programmatic identifier, 0x800401F3)");
  }
}

}  // namespace
