// SPDX-License-Identifier: MIT
#include "kestrance/automation/guid.h"

#include <gtest/gtest.h>

namespace kestrance::automation {
namespace {

TEST(Guid, RoundTripsThroughItsBracedForm) {
  // The input is in lower case and the expected output further down in upper case, so parsing must
  // take either case while printing settles on one.
  const auto parsed = Guid::parse("{63c3a79e-82f9-11d2-aa54-444553540000}");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->data1, 0x63C3A79Eu);
  EXPECT_EQ(parsed->data2, 0x82F9);
  EXPECT_EQ(parsed->data3, 0x11D2);
  EXPECT_EQ(parsed->data4[0], 0xAA);
  EXPECT_EQ(parsed->data4[7], 0x00);
  EXPECT_EQ(parsed->toString(), "{63C3A79E-82F9-11D2-AA54-444553540000}");
  EXPECT_EQ(Guid::parse(parsed->toString()), parsed);
  // Small fields keep their leading zeros: a data1 of 1 prints as 00000001.
  EXPECT_EQ(kIidClassFactory.toString(), "{00000001-0000-0000-C000-000000000046}");
  EXPECT_EQ(Guid{}.toString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, RefusesAnythingButTheBracedForm) {
  for (const char* text : {
           "63C3A79E-82F9-11D2-AA54-444553540000",     // no braces
           "{63C3A79E-82F9-11D2-AA54-44455354000}",    // one digit short
           "{63C3A79E-82F9-11D2-AA54-4445535400000}",  // one digit long
           "{63C3A79E-82F9-11D2-AA544-44553540000}",   // hyphen out of place
           "{63C3A79G-82F9-11D2-AA54-444553540000}",   // not hex
           "{+3C3A79E-82F9-11D2-AA54-444553540000}",   // a sign is not a digit
           "(63C3A79E-82F9-11D2-AA54-444553540000)",   // wrong brackets
           "",
       }) {
    SCOPED_TRACE(text);
    // A refusal is an empty result, not a raised error.
    EXPECT_FALSE(Guid::parse(text));
  }
}

}  // namespace
}  // namespace kestrance::automation
