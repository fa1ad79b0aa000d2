// SPDX-License-Identifier: MIT
#include "kestrance/solver/position.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kestrance/solver/deals.h"
#include "kestrance/solver/notation.h"

namespace kestrance::solver {
namespace {

TEST(Deals, DealtPositionLaysOutColumnsAndStockFromTheDeck) {
  const Position p = dealtPosition(orderedDeck());
  EXPECT_EQ(p.columns[0], std::vector<Card>{1});
  EXPECT_EQ(p.columns[2], (std::vector<Card>{4, 5, 6}));
  EXPECT_EQ(p.columns[6], (std::vector<Card>{22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(p.faceDown, (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6}));
  // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24. The stock keeps the deck's order
  // and is drawn from its back, so 29 comes last.
  ASSERT_EQ(p.stock.size(), 24u);
  EXPECT_EQ(p.stock.front(), 29);
  EXPECT_EQ(p.stock.back(), 52);  // dealt first
  EXPECT_TRUE(p.waste.empty());
  EXPECT_FALSE(validate(p).has_value());
}

TEST(Deals, NumberedDealsArePermutationsThatDiffer) {
  const Deck a = numberedDeck(0);
  const Deck b = numberedDeck(1);
  EXPECT_NE(a, b);
  EXPECT_EQ(numberedDeck(0), a);
  Deck sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], static_cast<Card>(i + 1));
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// message need only occur somewhere in what validate returns. As spoil is a plain function
// pointer, its lambdas can capture nothing.
struct Fault {
  const char* name;
  void (*spoil)(Position&);
  const char* message;
};

class InvalidPositions : public ::testing::TestWithParam<Fault> {};

TEST_P(InvalidPositions, AreNamed) {
  Position p = dealtPosition(numberedDeck(7));
  GetParam().spoil(p);
  const auto fault = validate(p);
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find(GetParam().message), std::string::npos) << *fault;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvalidPositions,
    ::testing::Values(
        Fault{"missing", [](Position& p) { p.stock.pop_back(); }, "appears 0 times"},
        Fault{"twice", [](Position& p) { p.stock.push_back(p.stock.front()); }, "appears 2 times"},
        Fault{"notACard", [](Position& p) { p.waste.push_back(60); }, "the waste holds 60"},
        Fault{"faceDownTooMany", [](Position& p) { p.faceDown[1] = 3; }, "column 2 cannot have"},
        Fault{"brokenRun", [](Position& p) { p.faceDown[6] = 0; }, "alternating colours"},
        Fault{"foundationOutOfOrder",
              [](Position& p) {
                // Moving a card instead of adding one keeps all 52 present once, so that the order
                // is what validate has to name. This needs a deal whose first stock card is not
                // the ace of clubs.
                p.foundations[0].push_back(p.stock.back());
                p.stock.pop_back();
              },
              "foundation 1 must build up"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Steps, RulesOfTheGame) {
  Position p;
  // Column 1: 5 of spades face up; column 2: red 4 (hearts) face up on a face-down card;
  // column 3 empty; waste: the king of clubs; the rest home or in the stock.
  p.columns[0] = {44};     // 5S
  p.columns[1] = {2, 17};  // 2C face down, 4H
  p.faceDown[1] = 1;
  p.waste = {13};  // KC
  for (Card c = 1; c <= 52; ++c) {
    if (c != 44 && c != 2 && c != 17 && c != 13) p.stock.push_back(c);
  }
  // Each trial runs on a copy, so the checks do not depend on one another.
  const auto legal = [&](Step s) {
    Position copy = p;
    return applyStep(copy, s);
  };
  EXPECT_TRUE(legal({StepKind::Move, 2, 2, 1, 17}));           // red 4 on black 5
  EXPECT_FALSE(legal({StepKind::Move, 1, 1, 2, 44}));          // 5 on 4
  EXPECT_FALSE(legal({StepKind::Move, 2, 1, 1, 2}));           // a face-down card
  EXPECT_TRUE(legal({StepKind::Move, kWastePile, 1, 3, 13}));  // king on empty column
  EXPECT_FALSE(legal({StepKind::Move, 1, 1, 3, 44}));          // only a king there
  EXPECT_FALSE(legal({StepKind::Move, 2, 2, 10, 17}));         // not an ace
  EXPECT_FALSE(legal({StepKind::Recycle}));                    // the stock is not empty
  EXPECT_FALSE(legal({StepKind::Turn, 2, 2, 0, 17}));          // already face up
  // Made on p itself, unlike the trials above: it bares card 2, which stays face down until a
  // separate Turn step.
  ASSERT_TRUE(applyStep(p, {StepKind::Move, 2, 2, 1, 17}));
  EXPECT_TRUE(legal({StepKind::Turn, 2, 1, 0, 2}));
  EXPECT_FALSE(legal({StepKind::Move, 2, 1, 10, 2}));  // still face down
}

// Deal 2 after 5C c7>c1 and eleven draws: the queen of spades on the waste fits the king of
// diamonds on column 7 by value and colour, but the king lies face down until it is turned.
TEST(Steps, NothingGoesOntoAFaceDownColumnTop) {
  Position p = dealtPosition(numberedDeck(2));
  ASSERT_TRUE(applyStep(p, {StepKind::Move, 7, 7, 1, game::cardOf(0, 5)}));
  for (int draw = 0; draw < 11; ++draw) ASSERT_TRUE(applyStep(p, {StepKind::Draw}));
  const Step queenOnKing{StepKind::Move, kWastePile, static_cast<int>(p.waste.size()), 7,
                         game::cardOf(3, 12)};
  ASSERT_EQ(p.columns[6].back(), game::cardOf(1, 13));
  const auto offered = [&] {
    const std::vector<Step> steps = legalSteps(p);
    return std::find(steps.begin(), steps.end(), queenOnKing) != steps.end();
  };
  Position copy = p;
  EXPECT_FALSE(applyStep(copy, queenOnKing));
  EXPECT_FALSE(offered());
  ASSERT_TRUE(applyStep(p, {StepKind::Turn, 7, 6, 0, game::cardOf(1, 13)}));
  EXPECT_TRUE(offered());
}

TEST(Steps, RecycleRestoresTheDealingOrder) {
  Position p = dealtPosition(numberedDeck(3));
  const std::vector<Card> stock = p.stock;
  while (!p.stock.empty()) ASSERT_TRUE(applyStep(p, {StepKind::Draw}));
  // Each draw takes the stock's back, so the waste holds the stock reversed, with its front card
  // on top. Recycling reverses it once more.
  EXPECT_EQ(p.waste.back(), stock.front());
  ASSERT_TRUE(applyStep(p, {StepKind::Recycle}));
  EXPECT_EQ(p.stock, stock);
  EXPECT_FALSE(applyStep(p, {StepKind::Recycle}));  // an empty waste: nothing to do
}

TEST(Notation, CardsPilesAndSteps) {
  EXPECT_EQ(cardText(1), "AC");
  EXPECT_EQ(cardText(23), "TD");
  EXPECT_EQ(cardText(39), "KH");
  EXPECT_EQ(cardText(40), "AS");
  EXPECT_EQ(stepText({StepKind::Draw}), "draw");
  EXPECT_EQ(stepText({StepKind::Recycle}), "recycle");
  EXPECT_EQ(stepText({StepKind::Turn, 3, 2, 0, 5}), "turn c3");
  // Foundations are piles 10 to 13, so 12 prints as f3, and card 27 is 26 + 1, the first heart.
  // The position, 4 here, does not appear in the text.
  EXPECT_EQ(stepText({StepKind::Move, 9, 4, 12, 27}), "AH waste>f3");
  EXPECT_EQ(stepText({StepKind::Move, 2, 3, 5, 48}), "9S c2>c5");
}

}  // namespace
}  // namespace kestrance::solver
