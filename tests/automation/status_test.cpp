// SPDX-License-Identifier: MIT
#include "kestrance/automation/status.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace kestrance::automation {
namespace {

TEST(StandardDescription, IsTheRuntimesOwnText) {
  const std::vector<std::pair<std::int32_t, const char*>> texts{
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {13, "Type mismatch"},
      {51, "Internal error"},
      {91, "Object variable or With block variable not set"},
      {429, "ActiveX component can't create object"},
      {438, "Object doesn't support this property or method"},
      {450, "Wrong number of arguments or invalid property assignment"},
      {1000, "Application-defined or object-defined error"},
  };
  for (const auto& [number, text] : texts) {
    SCOPED_TRACE(number);
    EXPECT_EQ(standardDescription(number), text);
    // 1000 is checked as a bare number only and is not turned into an ErrorNumber.
    if (number != 1000) {
      EXPECT_EQ(RuntimeError(static_cast<ErrorNumber>(number)).description(), text);
    }
  }
}

TEST(RuntimeError, CarriesItsNumberAndText) {
  const RuntimeError custom(9, "Deck(53)");
  EXPECT_EQ(custom.number(), 9);
  EXPECT_EQ(custom.description(), "Deck(53)");
  EXPECT_STREQ(custom.what(), "Deck(53)");
  // An empty text is replaced by the standard one for the number.
  EXPECT_EQ(RuntimeError(6, "").description(), "Overflow");
}

TEST(StatusOf, PutsTheNumberUnderTheRuntimesFacility) {
  // The error number fills the low 16 bits under 0x800A: 6 gives 0x800A0006, and 429, which is
  // 0x1AD, gives 0x800A01AD.
  EXPECT_EQ(statusOf(ErrorNumber::Overflow), 0x800A0006u);
  EXPECT_EQ(statusOf(429), 0x800A01ADu);
}

// One way for a body to fail. The single number gives both the expected status and the expected
// last error, so the two cannot drift apart.
struct BoundaryCase {
  const char* label;
  std::function<void()> body;
  std::int32_t number;
  const char* description;
};

TEST(RunAtBoundary, MapsEveryFailureToAStatusAndTheLastError) {
  const std::vector<BoundaryCase> cases{
      {"runtime error", [] { raise(ErrorNumber::SubscriptOutOfRange); }, 9,
       "Subscript out of range"},
      {"runtime error with its own text", [] { raise(91, "no card engine"); }, 91,
       "no card engine"},
      {"out of memory", [] { throw std::bad_alloc(); }, 7, "Out of memory"},
      {"a library's exception", [] { throw std::logic_error("bad state"); }, 51, "bad state"},
      {"anything else", [] { throw 42; }, 51, "Internal error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The last error outlives a call, so without this a record left by the previous case could
    // satisfy the checks.
    clearLastError();
    EXPECT_EQ(atBoundary(c.body), statusOf(c.number));
    EXPECT_EQ(lastError().number, c.number);
    EXPECT_EQ(lastError().description, c.description);
  }
}

TEST(RunAtBoundary, SuccessClearsTheLastErrorAndKeepsWhatTheBodyDid) {
  int steps = 0;
  // The step comes before the raise, so the count shows whether work done ahead of a failure
  // survives it.
  EXPECT_EQ(atBoundary([&] {
              ++steps;
              raise(ErrorNumber::Overflow);
            }),
            statusOf(6));
  EXPECT_EQ(steps, 1);  // nothing is rolled back
  EXPECT_EQ(lastError().number, 6);
  // Nothing clears the record between the two calls, so the successful run itself must replace the
  // 6 with 0 and an empty text.
  EXPECT_EQ(atBoundary([&] { ++steps; }), kSuccess);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(lastError().number, 0);
  EXPECT_EQ(lastError().description, "");
}

TEST(RunAtBoundary, AFailureReportedOutsideAHandlerIsAnInternalError) {
  clearLastError();
  // No exception is being handled here. A bare rethrow would end the program in this state, so the
  // function has to report 51 instead.
  EXPECT_EQ(failWithCurrentException(), statusOf(ErrorNumber::InternalError));
  EXPECT_EQ(lastError().number, 51);
}

}  // namespace
}  // namespace kestrance::automation
