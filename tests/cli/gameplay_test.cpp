// SPDX-License-Identifier: MIT
// What a player sees the game do, played through gestures at pixel points on our card engine,
// with the auditor after every call.
#include <gtest/gtest.h>

#include "cli/board_dump.h"
#include "play_fixture.h"

namespace kestrance::cli::testing {
namespace {

using cards::cardValue;
using cards::Point;

constexpr int kStock = TableSight::kStock;
constexpr int kWaste = TableSight::kWaste;
constexpr CardId kStockSymbol = 121;
constexpr CardId kWasteSymbol = 122;
constexpr CardId kFirstFoundationSymbol = 123;

bool anyDeal(const TableSight&) { return true; }

// Everything a move changes: the board and each id's place, face, flags and user values (not
// the gesture's own variables, nor the z-order, which a laid-down block always changes).
nlohmann::ordered_json tableFacts(const cards::TableModel& table) {
  auto facts = boardDump(&table);
  for (const char* key :
       {"CurrentCard", "SourceX", "SourceY", "PickedUp", "Dragging", "DragCards", "DragCount"}) {
    facts.erase(key);
  }
  for (auto& card : facts["cards"]) card.erase("z");
  return facts;
}

TEST_F(PlayTest, PressOnTheStockDealsItsTopFaceUpOntoTheWaste) {
  dealWhere(anyDeal);
  const CardId top = sight().top(kStock);

  click(gripOf(top));

  EXPECT_EQ(pileOf(top), kWaste);
  EXPECT_EQ(state(top).user4, 1);
  EXPECT_TRUE(state(top).faceUp);
  EXPECT_EQ(state(top).place, state(kWasteSymbol).place);
  EXPECT_EQ(sight().count(kStock), 23);
}

TEST_F(PlayTest, PressOnTheEmptyStockTurnsTheWasteBackInTheOrderItWasDealt) {
  dealWhere(anyDeal);
  std::vector<CardId> stock;
  for (int i = 1; i <= 24; ++i) stock.push_back(sight().at(kStock, i));
  for (int i = 0; i < 24; ++i) click(gripOf(sight().top(kStock)));
  ASSERT_EQ(sight().count(kWaste), 24);

  click(gripOf(kStockSymbol));

  const TableSight s = sight();
  ASSERT_EQ(s.count(kWaste), 0);
  ASSERT_EQ(s.count(kStock), 24);
  const Point symbol = state(kStockSymbol).place;
  for (int i = 1; i <= 24; ++i) {
    const CardId card = s.at(kStock, i);
    EXPECT_EQ(card, stock[static_cast<std::size_t>(i - 1)]) << "position " << i;
    EXPECT_FALSE(state(card).faceUp) << "position " << i;
    const int step = i == 1 ? 0 : i == 2 ? 2 : 4;
    EXPECT_EQ(state(card).place, (Point{symbol.x + step, symbol.y + step})) << "position " << i;
  }
  // The first card dealt is the first dealt again.
  click(gripOf(s.top(kStock)));
  EXPECT_EQ(sight().top(kWaste), stock.back());
}

TEST_F(PlayTest, PressTurnsAnUncoveredCardWhereItLiesAndTheNextPicksItUp) {
  int from = 0, to = 0;
  dealWhere([&](const TableSight& s) {
    for (from = 2; from <= 7; ++from) {
      for (to = 1; to <= 7; ++to) {
        if (to != from && fitsOnColumnTop(s, s.top(from), to)) return true;
      }
    }
    return false;
  });
  dragOnto(sight().top(from), to);
  const CardId uncovered = sight().top(from);
  const Point place = state(uncovered).place;
  ASSERT_FALSE(state(uncovered).faceUp);

  click(gripOf(uncovered));
  EXPECT_TRUE(state(uncovered).faceUp);
  EXPECT_EQ(state(uncovered).place, place);
  EXPECT_EQ(pileOf(uncovered), from);

  const Pointer grip = gripOf(uncovered);
  ASSERT_EQ(session.press(grip.x, grip.y), automation::kSuccess);
  ASSERT_EQ(session.move(grip.x + 150, grip.y + 300), automation::kSuccess);
  EXPECT_TRUE(table().held().holds(uncovered));
  ASSERT_EQ(session.release(grip.x + 150, grip.y + 300), automation::kSuccess);
  EXPECT_EQ(state(uncovered).place, place);
  EXPECT_FALSE(table().held().isLifted());
}

TEST_F(PlayTest, BlockMovesBetweenColumnsAsOne) {
  int a = 0, b = 0, c = 0;  // the top of a goes on the top of b, and the top of b on that of c
  dealWhere([&](const TableSight& s) {
    for (a = 1; a <= 7; ++a) {
      for (b = 1; b <= 7; ++b) {
        for (c = 1; c <= 7; ++c) {
          if (a != b && b != c && a != c && fitsOnColumnTop(s, s.top(a), b) &&
              fitsOnColumnTop(s, s.top(b), c)) {
            return true;
          }
        }
      }
    }
    return false;
  });
  const CardId upper = sight().top(a), lower = sight().top(b), target = sight().top(c);
  dragOnto(upper, b);
  ASSERT_EQ(pileOf(upper), b);
  const int sourceCount = sight().count(b), targetCount = sight().count(c);
  const Point at = state(target).place;

  dragOnto(lower, c);  // gripped by the strip that the upper card leaves visible

  const TableSight s = sight();
  EXPECT_EQ(s.count(b), sourceCount - 2);
  ASSERT_EQ(s.count(c), targetCount + 2);
  EXPECT_EQ(s.at(c, targetCount + 1), lower);
  EXPECT_EQ(s.at(c, targetCount + 2), upper);
  EXPECT_EQ(state(lower).place, (Point{at.x, at.y + 16}));
  EXPECT_EQ(state(upper).place, (Point{at.x, at.y + 32}));
  EXPECT_TRUE(state(target).blocked);
}

TEST_F(PlayTest, OnlyAKingGoesToAnEmptyColumn) {
  int to = 0, kingColumn = 0;  // column 1's card goes on column to; a king tops kingColumn
  dealWhere([&](const TableSight& s) {
    to = kingColumn = 0;
    for (int b = 2; b <= 7; ++b) {
      if (to == 0 && fitsOnColumnTop(s, s.top(1), b)) to = b;
    }
    for (int k = 2; k <= 7; ++k) {
      if (k != to && kingColumn == 0 && cardValue(s.top(k)) == 13) kingColumn = k;
    }
    return to != 0 && kingColumn != 0;
  });
  const CardId moved = sight().top(1);
  dragOnto(moved, to);
  ASSERT_EQ(sight().count(1), 0);

  // The card that left is no king: dropped on its empty column, it goes back.
  const Point placeOnTo = state(moved).place;
  dragOnto(moved, 1);
  EXPECT_EQ(pileOf(moved), to);
  EXPECT_EQ(state(moved).place, placeOnTo);

  const CardId king = sight().top(kingColumn);
  dragOnto(king, 1);
  EXPECT_EQ(pileOf(king), 1);
  EXPECT_EQ(state(king).user4, 1);
  EXPECT_EQ(state(king).place, state(114).place);
  EXPECT_TRUE(state(114).blocked);
}

enum class Delivery { Drop, DoubleClick };

class FoundationTest : public PlayTest, public ::testing::WithParamInterface<Delivery> {
 protected:
  // A card is in reach when it tops a column or lies in the stock.
  static bool inReach(const TableSight& s, CardId card) {
    const int pile = s.state(card).user3;
    return pile == kStock || (TableSight::isColumn(pile) && s.top(pile) == card);
  }
  void sendHome(CardId card) {
    if (pileOf(card) == kStock || pileOf(card) == kWaste) bringToWaste(card);
    if (GetParam() == Delivery::Drop) {
      dragOnto(card, TableSight::kFirstFoundation);
    } else {
      doubleClick(gripOf(card));
    }
  }
  // What covers a foundation's top: a drop blocks it, a double-click disables it.
  bool isCovered(CardId id) const {
    return GetParam() == Delivery::Drop ? state(id).blocked : state(id).disabled;
  }
};

TEST_P(FoundationTest, AnAceStartsAFoundationAndItsTwoGoesOnIt) {
  CardId ace = 0;
  dealWhere([&](const TableSight& s) {
    for (CardId a = 1; a <= 52; a += 13) {
      if (inReach(s, a) && inReach(s, static_cast<CardId>(a + 1))) {
        ace = a;
        return true;
      }
    }
    return false;
  });
  const auto two = static_cast<CardId>(ace + 1);
  const Point home = state(kFirstFoundationSymbol).place;

  sendHome(ace);
  EXPECT_EQ(pileOf(ace), TableSight::kFirstFoundation);
  EXPECT_EQ(state(ace).user4, 1);
  EXPECT_EQ(state(ace).place, home);
  EXPECT_TRUE(isCovered(kFirstFoundationSymbol));

  sendHome(two);
  EXPECT_EQ(pileOf(two), TableSight::kFirstFoundation);
  EXPECT_EQ(state(two).user4, 2);
  EXPECT_EQ(state(two).place, home);
  EXPECT_TRUE(isCovered(ace));
}

INSTANTIATE_TEST_SUITE_P(ByDropAndByDoubleClick, FoundationTest,
                         ::testing::Values(Delivery::Drop, Delivery::DoubleClick),
                         [](const auto& info) {
                           return info.param == Delivery::Drop ? "Drop" : "DoubleClick";
                         });

// Where a refused block is let go; column 1's card is dragged there.
enum class Refusal { ColumnTopThatRefuses, EmptyFelt, Stock, EmptyWaste, EmptyFoundation };

class RefusedDropTest : public PlayTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedDropTest, SendsTheCardBackAndChangesNothing) {
  int refusing = 0;
  dealWhere([&](const TableSight& s) {
    refusing = 0;
    for (int b = 2; b <= 7 && refusing == 0; ++b) {
      if (!fitsOnColumnTop(s, s.top(1), b)) refusing = b;
    }
    return refusing != 0 && cardValue(s.top(1)) != 1;
  });
  const CardId card = sight().top(1);
  const Point place = state(card).place;
  const auto before = tableFacts(table());
  Point landing;
  switch (GetParam()) {
    case Refusal::ColumnTopThatRefuses:
      landing = landingOn(refusing);
      break;
    case Refusal::EmptyFelt:
      landing = {place.x + 150, place.y + 300};
      break;
    case Refusal::Stock:
      landing = state(sight().top(kStock)).place;
      break;
    case Refusal::EmptyWaste:
      landing = state(kWasteSymbol).place;
      break;
    case Refusal::EmptyFoundation:
      landing = state(kFirstFoundationSymbol).place;
      break;
  }
  const Pointer grip = gripOf(card);
  drag(grip, pointerFor(card, grip, landing));

  EXPECT_EQ(state(card).place, place);
  EXPECT_EQ(tableFacts(table()), before);
  EXPECT_FALSE(table().held().isLifted());
}

INSTANTIATE_TEST_SUITE_P(Everywhere, RefusedDropTest,
                         ::testing::Values(Refusal::ColumnTopThatRefuses, Refusal::EmptyFelt,
                                           Refusal::Stock, Refusal::EmptyWaste,
                                           Refusal::EmptyFoundation));

TEST_F(PlayTest, DropGoesToTheColumnTheBlockOverlapsWhenThePointerMissesIt) {
  int to = 0;
  dealWhere([&](const TableSight& s) {
    for (to = 2; to <= 7; ++to) {
      if (fitsOnColumnTop(s, s.top(1), to)) return true;
    }
    return false;
  });
  const CardId card = sight().top(1), target = sight().top(to);
  const Point at = state(target).place;
  const Pointer grip = gripOf(card);  // half a card from its left edge
  // 37 pixels right of where it belongs: the card still covers the target's right half, and the
  // pointer is in the gap between two columns.
  const Pointer end = pointerFor(card, grip, {at.x + 37, at.y + 16});

  ASSERT_EQ(session.press(grip.x, grip.y), automation::kSuccess);
  for (int k = 1; k <= 3; ++k) {
    const float t = static_cast<float>(k) / 3;
    ASSERT_EQ(session.move(grip.x + (end.x - grip.x) * t, grip.y + (end.y - grip.y) * t),
              automation::kSuccess);
  }
  ASSERT_FALSE(cards::cardRect(at).contains({end.x, end.y}));
  ASSERT_EQ(table().topmostEnabledAt({end.x, end.y}), cards::kNoId);
  ASSERT_EQ(session.release(end.x, end.y), automation::kSuccess);

  EXPECT_EQ(pileOf(card), to);
  EXPECT_EQ(state(card).place, (Point{at.x, at.y + 16}));
  EXPECT_TRUE(state(target).blocked);
}

}  // namespace
}  // namespace kestrance::cli::testing
