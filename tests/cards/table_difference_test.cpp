// SPDX-License-Identifier: MIT
// What differs between two tables, as damage: each changed id at its old and new place, an order
// swap where two ids overlap, and the whole table where the picture is not the ids at their places.
#include "kestrance/cards/table_difference.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kestrance::cards {
namespace {

constexpr Point kFar{400, 300};

// Two cards that overlap (1 over 2's corner) and a third well apart from both.
TableModel sampleTable() {
  TableModel table;
  table.dealCard(2, {10, 20});
  table.dealCard(1, {0, 0});
  table.dealCard(3, kFar);
  table.setFaceUp(3, true);
  (void)table.takeDamage();
  return table;
}

std::vector<Rect> rectsOf(const Damage& damage) {
  return {damage.rects().begin(), damage.rects().end()};
}

struct Change {
  const char* what;
  std::function<void(TableModel&)> make;
  std::vector<Rect> damaged;
};

TEST(TableDifferenceTest, DamagesTheOldAndNewAreaOfEachChangedIdAndNothingElse) {
  const Rect swapped = cardRect({0, 0}).intersected(cardRect({10, 20}));
  const std::vector<Change> changes = {
      {"nothing", [](TableModel&) {}, {}},
      {"a move",
       [](TableModel& t) {
         t.dealCard(3, {700, 300});
       },
       {cardRect(kFar), cardRect({700, 300})}},
      {"a turn", [](TableModel& t) { t.setFaceUp(3, false); }, {cardRect(kFar)}},
      {"a card off the table", [](TableModel& t) { t.removeCard(3); }, {cardRect(kFar)}},
      {"a new card",
       [](TableModel& t) {
         t.dealCard(4, {700, 20});
       },
       {cardRect({700, 20})}},
      {"a flag", [](TableModel& t) { t.setBlocked(3, true); }, {cardRect(kFar)}},
      // Dealt again above 1 at the same place: only the area they share shows the swap.
      {"an overlapping pair swapped",
       [](TableModel& t) {
         t.dealCard(2, {10, 20});
       },
       {swapped}},
      // 3 above both now, overlapping neither: its picture is the same.
      {"an order change where nothing overlaps",
       [](TableModel& t) {
         t.dealCard(1, {0, 0});
       },
       {}},
  };
  for (const Change& change : changes) {
    const TableModel before = sampleTable();
    TableModel after = before;
    change.make(after);
    (void)after.takeDamage();
    const Damage damage = damageBetween(before, after);
    EXPECT_FALSE(damage.everything()) << change.what;
    EXPECT_EQ(rectsOf(damage), change.damaged) << change.what;
  }
}

TEST(TableDifferenceTest, ASymbolShowingAnotherPictureIsDamaged) {
  TableModel before = sampleTable();
  before.dealSymbol(114, SymbolPicture::EmptyColumn, {700, 20});
  (void)before.takeDamage();
  TableModel after = before;
  after.dealSymbol(114, SymbolPicture::Recycle, {700, 20});
  (void)after.takeDamage();
  EXPECT_EQ(rectsOf(damageBetween(before, after)), std::vector<Rect>{cardRect({700, 20})});
}

TEST(TableDifferenceTest, ABlockInHandAWinningDisplayOrUnshownChangesMeanTheWholeTable) {
  const std::vector<Change> changes = {
      {"a block in hand",
       [](TableModel& t) {
         const CardId block[] = {3};
         (void)t.press({kFar.x + 5.0, kFar.y + 5.0});
         t.dragBlock(block, {kFar.x + 50.0, kFar.y + 5.0});
       },
       {}},
      {"a winning display",
       [](TableModel& t) {
         t.startWinDisplay({800, 600});
       },
       {}},
  };
  for (const Change& change : changes) {
    TableModel before = sampleTable();
    TableModel after = before;
    change.make(after);
    (void)after.takeDamage();
    EXPECT_TRUE(damageBetween(before, after).everything()) << change.what << ", after";
    EXPECT_TRUE(damageBetween(after, before).everything()) << change.what << ", before";
  }
  TableModel unshown = sampleTable();
  unshown.setFaceUp(1, true);  // damage not taken: the surface may not show it
  EXPECT_TRUE(damageBetween(unshown, unshown).everything());
}

}  // namespace
}  // namespace kestrance::cards
