// SPDX-License-Identifier: MIT
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrance::solver::detail {
namespace {

using Added = TranspositionTable::Added;

// Identities that all want the same few home slots, so that removals must move others back.
Hash crowded(std::uint64_t n) { return {n + 1, (n % 3) << 40}; }
Hash spread(std::uint64_t n) { return {n + 1, n * 0x9e3779b97f4a7c15ull}; }

TEST(TranspositionTable, EraseKeepsEveryOtherIdentityFindable) {
  TranspositionTable table(std::size_t{1} << 30);
  for (std::uint64_t n = 0; n < 300; ++n) ASSERT_EQ(table.insert(crowded(n)), Added::New);
  for (std::uint64_t n = 0; n < 300; n += 2) table.erase(crowded(n));
  EXPECT_EQ(table.size(), 150);
  for (std::uint64_t n = 1; n < 300; n += 2) EXPECT_EQ(table.insert(crowded(n)), Added::Seen) << n;
  for (std::uint64_t n = 0; n < 300; n += 2) EXPECT_EQ(table.insert(crowded(n)), Added::New) << n;
}

TEST(TranspositionTable, StaysWithinItsBytesLettingGoOfTheLeastRecentlyUsedButNeverThePinned) {
  // Room for the first table of 4,096 slots and no doubling.
  const std::size_t budget = TranspositionTable::bytesOf(4096) * 3 - 1;
  TranspositionTable table(budget);
  for (std::uint64_t n = 0; n < 100; ++n) table.insert(spread(n));  // pinned, as a search's path
  const Hash recent = spread(100);
  table.insert(recent);
  table.unpin(recent);
  for (std::uint64_t n = 101; n < 50'000; ++n) {
    ASSERT_EQ(table.insert(spread(n)), Added::New) << n;
    table.unpin(spread(n));
    if (n % 500 == 0) {
      EXPECT_EQ(table.insert(recent), Added::Seen) << n;  // used again
    }
  }
  EXPECT_GT(table.evicted(), 40'000);
  EXPECT_EQ(table.bytes(), TranspositionTable::bytesOf(4096));
  EXPECT_LE(table.peakBytes(), budget);
  EXPECT_LE(table.size(), 3072);
  for (std::uint64_t n = 0; n < 100; ++n) EXPECT_EQ(table.insert(spread(n)), Added::Seen) << n;
  EXPECT_EQ(table.insert(recent), Added::Seen);
  EXPECT_EQ(table.insert(spread(101)), Added::New);  // the oldest went first
}

TEST(TranspositionTable, IsFullOnlyWhenEverySlotItMayUseIsPinned) {
  TranspositionTable table(TranspositionTable::bytesOf(4096) * 3 - 1);
  for (std::uint64_t n = 0; n < 3072; ++n) ASSERT_EQ(table.insert(spread(n)), Added::New) << n;
  EXPECT_EQ(table.insert(spread(3072)), Added::Full);
  table.unpin(spread(7));
  EXPECT_EQ(table.insert(spread(3072)), Added::New);
  EXPECT_EQ(table.insert(spread(7)), Added::Full);  // let go to make room, and all pinned again
}

}  // namespace
}  // namespace kestrance::solver::detail
