// SPDX-License-Identifier: MIT
#include "kestrance/game/safe_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrance::game {
namespace {

// Suits: 0 spades and 3 clubs black, 1 hearts and 2 diamonds red.
struct Case {
  int suit;
  int value;
  FoundationHeights home;  // by suit
  bool safe;
};

class SafeOnFoundationTest : public ::testing::TestWithParam<Case> {};

TEST_P(SafeOnFoundationTest, FollowsTheOtherColourWithinTwoAndItsPartnerWithinThree) {
  const Case& c = GetParam();
  EXPECT_EQ(safeOnFoundation(c.home, cardOf(c.suit, c.value)), c.safe);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, SafeOnFoundationTest,
    ::testing::Values(
        // Aces and twos always.
        Case{1, 1, {0, 0, 0, 0}, true}, Case{3, 2, {0, 0, 0, 1}, true},
        // The five of hearts: spades and clubs at 3, diamonds at 2 is just enough.
        Case{1, 5, {3, 4, 2, 3}, true},
        // One short in either suit of the other colour, or in its partner.
        Case{1, 5, {2, 4, 2, 3}, false}, Case{1, 5, {3, 4, 2, 2}, false},
        Case{1, 5, {3, 4, 1, 3}, false},
        // The rule without the partner's condition would send it home here.
        Case{1, 5, {4, 4, 0, 4}, false},
        // A black card: the seven of clubs with hearts and diamonds at 5, spades at 4.
        Case{3, 7, {4, 5, 5, 6}, true}, Case{3, 7, {3, 5, 5, 6}, false},
        Case{0, 13, {12, 11, 11, 10}, true}, Case{0, 13, {12, 10, 11, 10}, false}),
    [](const auto& info) {
      const Case& c = info.param;
      // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for an overlapping
      // copy (-Wrestrict).
      std::string name = "suit";
      name += std::to_string(c.suit);
      name += "value";
      name += std::to_string(c.value);
      for (const int h : c.home) {
        name += '_';
        name += std::to_string(h);
      }
      return name;
    });

// A board with the given foundations (cards by id, ace first), and a card face up alone on
// column 1.
Board boardWith(std::int16_t card, const std::vector<std::vector<std::int16_t>>& foundations) {
  Board b;
  b.Piles.redim(1, kPileTotal, 0, kDeckSize);
  b.PileCount.redim(1, kPileTotal);
  b.Piles(1, 1) = card;
  b.PileCount(1) = 1;
  b.setFaceUp(card, true);
  std::int16_t f = kFirstFoundation;
  for (const auto& cards : foundations) {
    for (const std::int16_t c : cards) {
      b.Piles(f, ++b.PileCount(f)) = c;
      b.setFaceUp(c, true);
    }
    ++f;
  }
  return b;
}

TEST(SafeToMoveHomeTest, ReadsTheFoundationsByTheirTopsSuitWhereverTheyLie) {
  // The three of diamonds (29): the ace of clubs first, then diamonds to the two, then spades.
  const std::int16_t threeOfDiamonds = cardOf(2, 3);
  EXPECT_TRUE(safeToMoveHome(boardWith(threeOfDiamonds, {{40}, {27, 28}, {1}}), threeOfDiamonds));
  EXPECT_EQ(foundationHeights(boardWith(threeOfDiamonds, {{40}, {27, 28}, {1}})),
            (FoundationHeights{1, 0, 2, 1}));
  // Clubs not started: one of the other colour is not within two.
  EXPECT_FALSE(safeToMoveHome(boardWith(threeOfDiamonds, {{27, 28}, {1}}), threeOfDiamonds));
  // It must fit: diamonds only at the ace.
  EXPECT_FALSE(safeToMoveHome(boardWith(threeOfDiamonds, {{40}, {27}, {1}}), threeOfDiamonds));
}

TEST(SafeToMoveHomeTest, TakesOnlyAFaceUpTopOfAColumnOrTheWaste) {
  Board b = boardWith(cardOf(1, 1), {});
  EXPECT_TRUE(safeToMoveHome(b, cardOf(1, 1)));
  b.setFaceUp(cardOf(1, 1), false);
  EXPECT_FALSE(safeToMoveHome(b, cardOf(1, 1)));
  b.setFaceUp(cardOf(1, 1), true);
  b.Piles(1, 2) = cardOf(0, 9);
  b.PileCount(1) = 2;
  b.setFaceUp(cardOf(0, 9), true);
  EXPECT_FALSE(safeToMoveHome(b, cardOf(1, 1)));  // covered
  b.Piles(kStock, 1) = cardOf(2, 1);
  b.PileCount(kStock) = 1;
  b.setFaceUp(cardOf(2, 1), true);
  EXPECT_FALSE(safeToMoveHome(b, cardOf(2, 1)));  // the stock deals it first
  b.Piles(kWaste, 1) = cardOf(3, 1);
  b.PileCount(kWaste) = 1;
  b.setFaceUp(cardOf(3, 1), true);
  EXPECT_TRUE(safeToMoveHome(b, cardOf(3, 1)));
}

}  // namespace
}  // namespace kestrance::game
