// SPDX-License-Identifier: MIT
#include "kestrance/automation/array.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace kestrance::automation {
namespace {

using testing::raisedNumber;

// Checks the one- and two-dimensional 16-bit arrays whose bounds are chosen at run time by redim.
// An array starts without storage, gains zeroed entries from redim and loses them again with
// erase. Access without storage, an index outside the bounds and an upper bound below the lower
// one are all expected to raise this same number.
constexpr std::int32_t kSubscriptOutOfRange = 9;

TEST(BoundedArray, HasNoStorageUntilRedim) {
  Int16Array deck;
  EXPECT_FALSE(deck.hasStorage());
  EXPECT_EQ(raisedNumber([&] { (void)deck(0); }), kSubscriptOutOfRange);
  EXPECT_EQ(raisedNumber([&] { (void)deck.lowerBound(); }), kSubscriptOutOfRange);
  EXPECT_EQ(raisedNumber([&] { (void)deck.upperBound(); }), kSubscriptOutOfRange);
  EXPECT_TRUE(deck.entries().empty());
}

TEST(BoundedArray, RaisesOutsideItsDeclaredBoundsOnly) {
  Int16Array deck;
  deck.redim(1, 52);
  EXPECT_EQ(deck.lowerBound(), 1);
  EXPECT_EQ(deck.upperBound(), 52);
  EXPECT_EQ(deck.size(), 52U);
  deck(1) = 7;
  deck(52) = 8;
  EXPECT_EQ(deck.entries().front(), 7);
  EXPECT_EQ(deck.entries().back(), 8);
  // The two extreme values catch a bounds check that first subtracts the lower bound: the smallest
  // 32-bit integer minus 1 would overflow.
  for (const std::int32_t outside : {0, 53, -1, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(raisedNumber([&] { (void)deck(outside); }), kSubscriptOutOfRange);
  }
}

TEST(BoundedArray, NegativeLowerBoundAndSingleEntry) {
  Int16Array a;
  a.redim(-2, 2);
  a(-2) = 1;
  a(2) = 5;
  // Entries are stored from the lower bound up, so index -2 is position 0 and index 2 is position
  // 4.
  EXPECT_EQ(a.entries()[0], 1);
  EXPECT_EQ(a.entries()[4], 5);
  Int16Array dragCards;
  dragCards.redim(0, 0);
  EXPECT_EQ(dragCards.size(), 1U);
  EXPECT_EQ(raisedNumber([&] { (void)dragCards(1); }), kSubscriptOutOfRange);
}

TEST(BoundedArray, RedimDiscardsWhatItHeld) {
  Int16Array a;
  a.redim(0, 3);
  a(3) = 9;
  a.redim(0, 5);
  // The second redim must hand out zeros even at index 3, which held 9.
  for (const auto entry : a.entries()) {
    EXPECT_EQ(entry, 0);
  }
  a.erase();
  EXPECT_FALSE(a.hasStorage());
  EXPECT_EQ(raisedNumber([&] { (void)a(0); }), kSubscriptOutOfRange);
}

TEST(BoundedArray, UpperBelowLowerIsRefused) {
  Int16Array a;
  a.redim(1, 3);
  EXPECT_EQ(raisedNumber([&] { a.redim(2, 1); }), kSubscriptOutOfRange);
  EXPECT_EQ(a.upperBound(), 3);  // the refused redim left the array as it was
}

TEST(BoundedArray2, EachCellIsItsOwnAndEachDimensionIsChecked) {
  Int16Array2 piles;
  EXPECT_EQ(raisedNumber([&] { (void)piles(1, 0); }), kSubscriptOutOfRange);
  piles.redim(1, 13, 0, 52);
  // Neighbours across the end of a row must not share a cell.
  piles(1, 52) = 52;
  piles(2, 0) = 114;
  piles(13, 52) = 1;
  EXPECT_EQ(piles(1, 52), 52);
  EXPECT_EQ(piles(2, 0), 114);
  EXPECT_EQ(piles(13, 52), 1);
  EXPECT_EQ(piles(7, 7), 0);
  struct Index {
    std::int32_t i, j;
  };
  // Each index must be checked by itself. With 53 cells to a row, a check on the combined offset
  // alone would take (1, 53) for (2, 0) and (0, 53) for (1, 0).
  for (const Index index : {Index{0, 0}, Index{14, 0}, Index{1, -1}, Index{1, 53}, Index{0, 53}}) {
    SCOPED_TRACE(::testing::Message() << index.i << "," << index.j);
    EXPECT_EQ(raisedNumber([&] { (void)piles(index.i, index.j); }), kSubscriptOutOfRange);
  }
  // Repeating the same bounds still clears the cells.
  piles.redim(1, 13, 0, 52);
  EXPECT_EQ(piles(1, 52), 0);
}

}  // namespace
}  // namespace kestrance::automation
