// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kestrance/cards/table_model.h"

namespace kestrance::cards {
namespace {

// A small table with one of each kind of id a drop can meet.
class DropTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    symbol(114, {0, 200});  // column with a face-down card, a covered card and a top
    card(14, {0, 200}, Face::Down).setDisabled(14, true);
    card(15, {0, 205}, Face::Up);  // covered, yet neither disabled nor blocked
    card(16, {0, 221}, Face::Up);
    symbol(115, {100, 200});  // empty column
    symbol(116, {200, 200});
    card(30, {200, 200}, Face::Up);
    symbol(123, {300, 10});            // empty foundation
    card(45, {400, 200}, Face::Down);  // enabled but face down, as the stock's top
    card(46, {500, 200}, Face::Up).setDisabled(46, true);
    card(47, {600, 200}, Face::Up).setBlocked(47, true);
    card(4, {700, 384}, Face::Up);  // the source column: 4, then the block 5 and 6
    card(5, {700, 400}, Face::Up);
    card(6, {700, 416}, Face::Up);
  }

  enum class Face : bool { Down, Up };
  TableModel& card(CardId id, Point place, Face face) {
    table_.setFaceUp(id, face == Face::Up);
    table_.dealCard(id, place);
    return table_;
  }
  void symbol(CardId id, Point place) { table_.dealSymbol(id, SymbolPicture::EmptyColumn, place); }

  TableModel table_;
  const std::vector<CardId> block_{5, 6};
};

struct DropCase {
  std::string what;
  PointF pointer;
  Point firstCard;
  CardId expected;
};

TEST_F(DropTarget, ReportsWhatAPlayerWouldExpect) {
  const std::vector<DropCase> cases{
      {"a face-up top under the pointer", {210, 250}, {205, 240}, 30},
      {"an empty column's symbol", {120, 250}, {110, 240}, 115},
      {"an empty foundation's symbol", {310, 20}, {300, 12}, 123},
      {"a covered card under the pointer gives way to the overlap", {10, 210}, {5, 200}, 16},
      {"a face-down card", {410, 250}, {405, 240}, kNoId},
      {"a disabled card", {510, 250}, {505, 240}, kNoId},
      {"a blocked card", {610, 250}, {605, 240}, kNoId},
      {"bare felt", {850, 50}, {840, 40}, kNoId},
      {"the larger overlap, left", {180, 250}, {145, 240}, 115},
      {"the larger overlap, right", {180, 250}, {160, 240}, 30},
      {"the block does not cover the card it left", {710, 450}, {705, 440}, 4},
      {"never a card of the block", {710, 500}, {705, 490}, kNoId},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table_.dropTarget(block_, cardRect(c.firstCard), c.pointer), c.expected) << c.what;
  }
}

TEST_F(DropTarget, UnderThePointerWinsOverALargerOverlap) {
  // The first card lies mostly over the empty column, but the pointer is on column 3's top.
  EXPECT_EQ(table_.dropTarget(block_, cardRect({120, 240}), {201, 250}), 30);
}

TEST_F(DropTarget, DropBlockPlacesTheFirstCardByTheGrip) {
  ASSERT_EQ(table_.press({765, 415}), 5);
  table_.dragBlock(block_, {400, 300});
  // Released with the pointer on bare felt; the first card, held 65 pixels left of the pointer
  // and 15 above, still overlaps the empty column's symbol.
  EXPECT_EQ(table_.dropBlock(block_, {180, 300}), 115);
  EXPECT_EQ(table_.held().place(), (Point{115, 285}));
}

// On a screen narrower than seven cards neighbouring columns overlap by a few pixels, each column's
// cards lying over the edge of the column to its left. That does not cover a card; a card over its
// middle does.
TEST(NarrowDropTarget, ANeighboursFewPixelsDoNotCoverACard) {
  for (const int overlap : {1, 2, 12, 35}) {
    TableModel table;
    const int pitch = kCardWidth - overlap;
    table.setFaceUp(20, true);
    table.dealCard(20, {0, 121});  // column 1's top
    table.setFaceUp(33, true);
    table.dealCard(33, {pitch, 121});  // column 2's top, over column 1's right edge
    table.setFaceUp(9, true);
    table.dealCard(9, {2 * pitch, 400});  // the block, dragged from elsewhere
    const std::vector<CardId> block{9};
    EXPECT_EQ(table.dropTarget(block, cardRect({5, 130}), {35, 170}), 20) << overlap;
    EXPECT_EQ(table.dropTarget(block, cardRect({pitch + 5, 130}), {pitch + 40.0, 170}), 33)
        << overlap;
  }
}

TEST(NarrowDropTarget, ACardOverTheMiddleStillCovers) {
  TableModel table;
  table.setFaceUp(20, true);
  table.dealCard(20, {0, 121});
  table.setFaceUp(33, true);
  table.dealCard(33, {35, 121});  // over the middle of 20
  table.setBlocked(33, true);     // and no target itself
  table.setFaceUp(9, true);
  table.dealCard(9, {300, 400});
  const std::vector<CardId> block{9};
  EXPECT_EQ(table.dropTarget(block, cardRect({0, 130}), {10, 170}), kNoId);
}

// The drop target as its rule reads, searched over every id on the table: never a card of the
// block, nor a disabled, blocked or face-down card, nor an id whose middle another id (the block's
// aside) lies over; of the others the topmost under the pointer, else the one the first card
// overlaps most, the higher on a tie.
CardId dropTargetByItsRule(const TableModel& table, const std::vector<CardId>& block,
                           Rect firstCard, PointF pointer) {
  const auto inBlock = [&](CardId id) {
    return std::find(block.begin(), block.end(), id) != block.end();
  };
  const auto order = table.zOrder();
  const auto covered = [&](std::size_t z) {
    const Rect area = cardRect(table.state(order[z]).place);
    const PointF middle{area.x + area.width / 2.0, area.y + area.height / 2.0};
    for (std::size_t above = z + 1; above < order.size(); ++above) {
      if (!inBlock(order[above]) && cardRect(table.state(order[above]).place).contains(middle)) {
        return true;
      }
    }
    return false;
  };
  CardId best = kNoId;
  std::int64_t bestOverlap = 0;
  for (std::size_t z = order.size(); z-- > 0;) {
    const CardId id = order[z];
    const IdState& s = table.state(id);
    if (inBlock(id) || s.disabled || s.blocked || (isCard(id) && !s.faceUp) || covered(z)) continue;
    const Rect area = cardRect(s.place);
    if (area.contains(pointer)) return id;
    const auto overlap = area.intersected(firstCard).area();
    if (overlap > bestOverlap) {
      best = id;
      bestOverlap = overlap;
    }
  }
  return best;
}

// Random tables of cards and symbols, dealt, moved, turned, flagged and taken off in random
// order, dropped on at random: the search that looks only at the ids whose flags let a drop land
// finds what the rule finds.
TEST(DropTargetSearch, FindsWhatTheRuleFinds) {
  std::mt19937 random(20261218);
  const auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    TableModel table;
    for (int step = 0; step < 120; ++step) {
      const auto id = static_cast<CardId>(uniform(0, 4) == 0 ? uniform(114, 126) : uniform(1, 52));
      // Half a card's steps, a pixel either way, so that ids often lie right at the edge of
      // another's middle.
      const Point place{uniform(0, 7) * 36 + uniform(-1, 1), uniform(0, 5) * 48 + uniform(-1, 1)};
      switch (uniform(0, 6)) {
        case 0:
          if (isSymbol(id)) {
            table.dealSymbol(id, SymbolPicture::EmptyPile, place);
          } else {
            table.dealCard(id, place);
          }
          break;
        case 1:
          table.removeCard(id);
          break;
        case 2:
          table.setFaceUp(id, uniform(0, 3) != 0);
          break;
        case 3:
          table.setDisabled(id, uniform(0, 3) == 0);
          break;
        case 4:
          table.setBlocked(id, uniform(0, 3) == 0);
          break;
        default:
          table.dealCard(id, place);
          table.setFaceUp(id, true);
          break;
      }
    }
    std::vector<CardId> block;
    for (int n = uniform(0, 3); n > 0; --n) block.push_back(static_cast<CardId>(uniform(1, 52)));
    std::sort(block.begin(), block.end());
    block.erase(std::unique(block.begin(), block.end()), block.end());
    for (int drop = 0; drop < 20; ++drop) {
      const Rect first = cardRect({uniform(-40, 260), uniform(-40, 180)});
      const PointF pointer{first.x + uniform(0, 70) + 0.5, first.y + uniform(0, 95) + 0.25};
      ASSERT_EQ(table.dropTarget(block, first, pointer),
                dropTargetByItsRule(table, block, first, pointer))
          << "round " << round << ", drop " << drop;
    }
  }
}

}  // namespace
}  // namespace kestrance::cards
