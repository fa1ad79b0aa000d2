// SPDX-License-Identifier: MIT
#include "kestrance/cards/table_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kestrance::cards {
namespace {

// Copies the order out, bottom id first, so that a test can compare it whole with a vector; an
// id's index here is its z.
std::vector<CardId> zOrderOf(const TableModel& table) {
  return {table.zOrder().begin(), table.zOrder().end()};
}

TEST(TableModel, DealCardPutsAnIdAboveAllElseAndMovesOneAlreadyPlaced) {
  TableModel table;
  table.dealSymbol(114, SymbolPicture::EmptyColumn, {10, 121});
  table.dealCard(5, {10, 121});
  table.dealCard(6, {10, 126});
  EXPECT_EQ(zOrderOf(table), (std::vector<CardId>{114, 5, 6}));

  // Dealing 5 again leaves no second entry: it goes from index 1 to the top, and 6 drops from z 2
  // to 1.
  table.dealCard(5, {300, 40});
  EXPECT_EQ(zOrderOf(table), (std::vector<CardId>{114, 6, 5}));
  EXPECT_EQ(table.state(5).place, (Point{300, 40}));
  EXPECT_EQ(table.state(5).z, 2);
  EXPECT_EQ(table.state(6).z, 1);
}

TEST(TableModel, RemoveCardTakesTheIdOffAndKeepsItsPlaceReadable) {
  TableModel table;
  table.dealCard(7, {50, 60});
  table.dealCard(8, {50, 76});
  table.removeCard(7);
  EXPECT_FALSE(table.state(7).isPlaced());
  EXPECT_EQ(table.state(7).place, (Point{50, 60}));
  EXPECT_EQ(zOrderOf(table), (std::vector<CardId>{8}));
  EXPECT_EQ(table.state(8).z, 0);
  table.removeCard(7);  // already off: nothing happens
  EXPECT_EQ(zOrderOf(table), (std::vector<CardId>{8}));
  // Card 8 starts at y 76, so y 70 lies in 7's old area alone; y 80 lies in both areas.
  EXPECT_EQ(table.topmostEnabledAt({60, 70}), kNoId);
  EXPECT_EQ(table.topmostEnabledAt({60, 80}), 8);
}

TEST(TableModel, NewDealClearsFlagsAndUserValuesAndEmptiesTheTable) {
  TableModel table;
  // The lowest and highest id of each valid range, cards 1 to 52 and symbols 114 to 126.
  for (const CardId id : {CardId{1}, CardId{52}, CardId{114}, CardId{126}}) {
    table.dealCard(id, {1, 2});
    table.setDisabled(id, true);
    table.setBlocked(id, true);
    table.setFaceUp(id, true);
    table.setUser3(id, 9);
    table.setUser4(id, 3);
  }
  table.newDeal();
  for (const CardId id : {CardId{1}, CardId{52}, CardId{114}, CardId{126}}) {
    const auto& s = table.state(id);
    EXPECT_FALSE(s.disabled || s.blocked || s.faceUp || s.isPlaced()) << id;
    EXPECT_EQ(s.user3, 0);
    EXPECT_EQ(s.user4, 0);
    // Only the flags, user values and z order are reset; the last place stays readable, as after
    // removeCard.
    EXPECT_EQ(s.place, (Point{1, 2}));
  }
  EXPECT_TRUE(table.zOrder().empty());
  EXPECT_TRUE(table.takeDamage().everything());
}

TEST(TableModel, UnknownIdsAndWritesToNothingAreRefused) {
  TableModel table;
  // kNoId can be read and gives zeros, while the writes to it below throw.
  EXPECT_EQ(table.state(kNoId).user3, 0);
  for (const int id : {-1, 53, 113, 127}) {
    EXPECT_THROW((void)table.state(static_cast<CardId>(id)), std::invalid_argument) << id;
  }
  EXPECT_THROW(table.setUser3(kNoId, 4), std::invalid_argument);
  EXPECT_THROW(table.dealCard(kNoId, {0, 0}), std::invalid_argument);
  // 12 is a card's id, and dealSymbol takes only symbol ids.
  EXPECT_THROW(table.dealSymbol(12, SymbolPicture::EmptyPile, {0, 0}), std::invalid_argument);
  EXPECT_THROW(table.dealSymbol(114, static_cast<SymbolPicture>(2), {0, 0}), std::invalid_argument);
  // 40000 is above 32767, the largest 16-bit coordinate; the throw comes before 3 is placed.
  EXPECT_THROW(table.dealCard(3, {40000, 0}), std::overflow_error);
  EXPECT_FALSE(table.state(3).isPlaced());
}

TEST(TableModel, PressReportsTheTopmostEnabledIdUnderThePoint) {
  TableModel table;
  table.dealSymbol(121, SymbolPicture::Recycle, {100, 100});
  table.dealCard(20, {100, 100});
  table.dealCard(21, {104, 104});
  table.setDisabled(20, true);

  EXPECT_EQ(table.press({110, 110}), 21);
  table.setDisabled(21, true);
  EXPECT_EQ(table.press({110, 110}), 121);  // under two disabled cards
  // Half-open areas: the right and bottom edges belong to nothing.
  EXPECT_EQ(table.press({170.9, 150}), 121);
  // The symbol spans x 100 up to, not including, 171. Disabled card 21 reaches to 175 and does
  // cover this point, but a disabled id is never reported.
  EXPECT_EQ(table.press({171, 150}), kNoId);
  EXPECT_EQ(table.press({120, 195.5}), 121);
  EXPECT_EQ(table.press({120, 196}), kNoId);
  // Rounding the point to whole pixels first would turn 99.5 into 100 and wrongly hit the symbol.
  EXPECT_EQ(table.press({99.5, 150}), kNoId);
}

TEST(TableModel, DragKeepsTheGripAndLeavesPlacesUntilTheBlockIsLaidDown) {
  TableModel table;
  table.dealCard(9, {40, 121});
  table.dealCard(10, {40, 137});
  table.setFaceUp(9, true);
  table.setFaceUp(10, true);
  ASSERT_EQ(table.press({55.25, 130}), 9);

  const std::vector<CardId> block{9, 10};
  // The movement since the press is rounded, not the resulting place: 10.5 becomes 10 and 121 + 10
  // gives 131, whereas rounding 131.5 to even would give 132.
  table.dragBlock(block, {85.75, 140.5});  // moved by 30.5 and 10.5: ties go to even
  EXPECT_TRUE(table.held().isLifted());
  EXPECT_EQ(table.held().place(), (Point{70, 131}));
  EXPECT_EQ(table.held().placeOf(1), (Point{70, 147}));
  EXPECT_EQ(table.state(9).place, (Point{40, 121}));
  EXPECT_FALSE(table.isShownAtPlace(9));

  table.layBlock(block, {300, 200});
  EXPECT_FALSE(table.held().isLifted());
  EXPECT_EQ(table.state(9).place, (Point{300, 200}));
  EXPECT_EQ(table.state(10).place, (Point{300, 216}));
  EXPECT_EQ(zOrderOf(table), (std::vector<CardId>{9, 10}));
}

TEST(TableModel, DragFrameDamagesOnlyWhereTheBlockWasAndIs) {
  TableModel table;
  // Steps of 75 and 100 exceed the 71 x 96 card, so no two of these overlap.
  for (CardId id = 1; id <= 52; ++id) table.dealCard(id, {(id % 13) * 75, (id / 13) * 100});
  table.dealCard(30, {500, 500});
  table.dealCard(31, {500, 516});
  // Grips 30 at 10, 10 from its corner, so the drag to 520, 520 puts the block at 510, 510.
  table.press({510, 510});
  const std::vector<CardId> block{30, 31};
  table.dragBlock(block, {520, 520});
  // Empties the damage gathered so far; otherwise the deals and the lift would count towards the
  // next frame.
  table.takeDamage();

  table.dragBlock(block, {530, 524});
  const Damage frame = table.takeDamage();
  EXPECT_FALSE(frame.everything());
  // The block is 71 x 112; it moved 10 right and 4 down.
  EXPECT_EQ(frame.bounds(), (Rect{510, 510, 81, 116}));

  table.dragBlock(block, {530, 524});  // no movement, nothing to show
  EXPECT_TRUE(table.takeDamage().isEmpty());
}

TEST(TableModel, LayBlockRefusesAPlaceBeyondSixteenBitsBeforeChangingAnything) {
  TableModel table;
  table.dealCard(1, {0, 0});
  table.dealCard(2, {0, 16});
  const std::vector<CardId> block{1, 2, 3};
  // The cards would land at y 32751, 32767 and 32783. Only the third is out of range, so a check
  // made card by card would already have moved 1 and 2.
  EXPECT_THROW(table.layBlock(block, {0, 32767 - 16}), std::overflow_error);
  EXPECT_EQ(table.state(1).place, (Point{0, 0}));
  EXPECT_FALSE(table.state(3).isPlaced());

  // A block may not name the same id twice.
  const std::vector<CardId> twice{1, 2, 1};
  EXPECT_THROW(table.dragBlock(twice, {0, 0}), std::invalid_argument);
}

TEST(TableModel, WinDisplayThrowsEveryCardOffAndAPressEndsIt) {
  TableModel table;
  for (CardId id = 1; id <= 52; ++id) {
    table.dealCard(id, {364 + 109 * ((id - 1) / 13), 10});
    table.setFaceUp(id, true);
  }
  // Dealt last, the symbol is topmost in the z order, yet the display throws cards only: 52 still
  // goes first and 123 stays shown.
  table.dealSymbol(123, SymbolPicture::EmptyPile, {364, 10});
  table.takeDamage();
  const Size bounds{800, 600};
  table.startWinDisplay(bounds);

  std::vector<CardId> thrown;
  // The tick limit makes a display that never finishes fail the test instead of hanging it.
  for (int tick = 0; tick < 100000 && !table.winDisplay().hasFinished(); ++tick) {
    const WinStep step = table.advanceWinDisplay();
    if (step.launched) {
      thrown.push_back(step.card);
      // Being thrown hides a card at its place but does not change the place, so the card can be
      // shown there again once the display ends.
      EXPECT_EQ(step.from, table.state(step.card).place);
      EXPECT_FALSE(table.isShownAtPlace(step.card));
    }
    // Each trail point keeps part of the card within the table's width and its top no lower than
    // 600 - 96 = 504.
    for (const Point p : step.trail()) {
      EXPECT_GT(p.x + kCardWidth, 0);
      EXPECT_LT(p.x, bounds.width);
      EXPECT_LE(p.y, bounds.height - kCardHeight);
    }
  }
  // Must stop the test on failure, since front() on an empty vector is undefined.
  ASSERT_EQ(thrown.size(), 52u);
  EXPECT_EQ(thrown.front(), 52);  // the topmost first
  EXPECT_TRUE(table.isShownAtPlace(123));

  // The display still counts as running after the last card is thrown; the press ends it, even at
  // a point where no id lies.
  EXPECT_TRUE(table.winDisplay().isRunning());
  table.press({0, 0});
  EXPECT_FALSE(table.winDisplay().isRunning());
  EXPECT_TRUE(table.isShownAtPlace(52));
  EXPECT_TRUE(table.takeDamage().everything());
}

}  // namespace
}  // namespace kestrance::cards
