// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/apartment.h"
#include "game_fixture.h"
#include "kestrance/game/table_layout.h"

namespace kestrance::testing {
namespace {

// Deals tables through mnuDeal_Click and checks them from two sides: the log of calls the engine
// received, compared as text and in order, and the board that gameBoard() records. A deal lays out
// the seven columns, the stock, the waste and the four foundations in that order, taking the cards
// from Deck(1) to Deck(52). The piles are numbered 1 to 13 the same way, and the symbol at the
// base of pile p has the id 113 + p. Further tests cover other screen widths, a second deal, a
// failing engine call and a deal without InitializeGame.
class DealTest : public GameFixture {};

TEST_F(DealTest, MakesTheExactNumberOfEachCall) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  const auto& e = engine();
  EXPECT_EQ(e.count("SetDefaultValues"), 1u);
  EXPECT_EQ(e.count("DealSymbol"), 13u);
  EXPECT_EQ(e.count("DealCard"), 52u);
  EXPECT_EQ(e.count("SetCardStatus"), 52u);
  // One call for each of the 28 column cards, 23 for the stock, whose top card gets none, and 5
  // for the waste and the foundations: 28 + 23 + 5 = 56.
  EXPECT_EQ(e.count("SetCardDisabled"), 56u);
  EXPECT_EQ(e.count("SetCardIsBlocked"), 5u);
  // The 13 symbols and 52 cards each get their pile in user value 3 and their position in it in
  // user value 4, with 0 for a symbol.
  EXPECT_EQ(e.count("SetUser3"), 65u);
  EXPECT_EQ(e.count("SetUser4"), 65u);
  // The sum leaves no room for a call of a kind not counted above, so a new engine call in the
  // deal fails here even when the single counts still hold.
  EXPECT_EQ(e.calls.size(), 1u + 13 + 52 + 52 + 56 + 5 + 65 + 65);
  EXPECT_EQ(e.calls.front(), "SetDefaultValues()");
}

TEST_F(DealTest, LaysOutColumnTwoAndTheStockEdgesCallForCall) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  const auto& calls = engine().calls;
  // Column 1: symbol, then its single card face up and enabled.
  const std::string c1 = std::to_string(gameBoard().Deck(1));
  // With a gap of 37.875, column k lies at 71 * (k - 1) + k * 37.875: 37.875 here, and 71 + 75.75
  // = 146.75 for column 2. A card's flags are set before DealCard, its user values after it.
  const std::vector<std::string> column1{"DealSymbol(&77L, 114, 0, 37.875f, 121)",
                                         "SetUser3(114, 1)",
                                         "SetUser4(114, 0)",
                                         "SetCardDisabled(" + c1 + ", b0)",
                                         "SetCardStatus(" + c1 + ", b-1)",
                                         "DealCard(&77L, " + c1 + ", 37.875f, 121)",
                                         "SetUser3(" + c1 + ", 1)",
                                         "SetUser4(" + c1 + ", 1)"};
  // Entry 0 of the log is SetDefaultValues, so column 1 is entries 1 to 8: three calls for the
  // symbol and five for the card.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 9), column1);

  // Column 2's first card is face down and disabled; its second 5 pixels lower, face up.
  const auto c2 = std::to_string(gameBoard().Deck(2));
  const auto c3 = std::to_string(gameBoard().Deck(3));
  const std::vector<std::string> column2{"DealSymbol(&77L, 115, 0, 146.75f, 121)",
                                         "SetUser3(115, 2)",
                                         "SetUser4(115, 0)",
                                         "SetCardDisabled(" + c2 + ", b-1)",
                                         "SetCardStatus(" + c2 + ", b0)",
                                         "DealCard(&77L, " + c2 + ", 146.75f, 121)",
                                         "SetUser3(" + c2 + ", 2)",
                                         "SetUser4(" + c2 + ", 1)",
                                         "SetCardDisabled(" + c3 + ", b0)",
                                         "SetCardStatus(" + c3 + ", b-1)",
                                         "DealCard(&77L, " + c3 + ", 146.75f, 126)",
                                         "SetUser3(" + c3 + ", 2)",
                                         "SetUser4(" + c3 + ", 2)"};
  // Three calls for the symbol and five for each of two cards make entries 9 to 21, so nothing may
  // come between columns 1 and 2.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 9, calls.begin() + 22), column2);

  // The stock: the first card covers the symbol, the second 2 pixels on, the rest 4; the top card
  // gets no SetCardDisabled.
  const auto stock = std::find(calls.begin(), calls.end(), "DealSymbol(&77L, 121, 3, 35.875f, 8)");
  ASSERT_NE(stock, calls.end());
  // The columns use up 1 + 2 + ... + 7 = 28 cards, so the stock begins at Deck(29).
  const auto s29 = std::to_string(gameBoard().Deck(29));
  const auto s30 = std::to_string(gameBoard().Deck(30));
  const auto s31 = std::to_string(gameBoard().Deck(31));
  // In the stock the status is set before the disabled flag, the reverse of the columns, and this
  // comparison depends on that order.
  const std::vector<std::string> stockStart{"DealSymbol(&77L, 121, 3, 35.875f, 8)",
                                            "SetUser3(121, 8)",
                                            "SetUser4(121, 0)",
                                            "SetCardStatus(" + s29 + ", b0)",
                                            "SetCardDisabled(" + s29 + ", b-1)",
                                            "DealCard(&77L, " + s29 + ", 35.875f, 8)",
                                            "SetUser3(" + s29 + ", 8)",
                                            "SetUser4(" + s29 + ", 1)",
                                            "SetCardStatus(" + s30 + ", b0)",
                                            "SetCardDisabled(" + s30 + ", b-1)",
                                            "DealCard(&77L, " + s30 + ", 37.875f, 10)",
                                            "SetUser3(" + s30 + ", 8)",
                                            "SetUser4(" + s30 + ", 2)",
                                            "SetCardStatus(" + s31 + ", b0)",
                                            "SetCardDisabled(" + s31 + ", b-1)",
                                            "DealCard(&77L, " + s31 + ", 39.875f, 12)"};
  EXPECT_EQ(std::vector<std::string>(stock, stock + 16), stockStart);
  const auto s52 = std::to_string(gameBoard().Deck(52));
  const auto top = std::find(calls.begin(), calls.end(), "SetCardStatus(" + s52 + ", b0)");
  ASSERT_NE(top, calls.end());
  // DealCard follows the status directly, which shows that SetCardDisabled was left out for the
  // top card.
  EXPECT_EQ(*(top + 1), "DealCard(&77L, " + s52 + ", 39.875f, 12)");

  // The waste and the foundations: flags cleared before each symbol is dealt.
  const std::vector<std::string> tail{"SetCardDisabled(122, b0)",
                                      "SetCardIsBlocked(122, b0)",
                                      "DealSymbol(&77L, 122, 1, 146.75f, 10)",
                                      "SetUser3(122, 9)",
                                      "SetUser4(122, 0)",
                                      "SetCardDisabled(123, b0)",
                                      "SetCardIsBlocked(123, b0)",
                                      "DealSymbol(&77L, 123, 1, 364.5f, 10)",
                                      "SetUser3(123, 10)",
                                      "SetUser4(123, 0)"};
  const auto waste = std::find(calls.begin(), calls.end(), tail.front());
  ASSERT_NE(waste, calls.end());
  EXPECT_EQ(std::vector<std::string>(waste, waste + 10), tail);
  EXPECT_EQ(calls.back(), "SetUser4(126, 0)");
  // 71 * 6 + 7 * 37.875 = 691.125, the x of column 7.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "DealSymbol(&77L, 126, 1, 691.125f, 10)"),
            calls.end());
}

TEST_F(DealTest, RecordsTheDealtBoardInBothRecords) {
  initializeAndDeal();
  const std::vector<std::int16_t> counts{1, 2, 3, 4, 5, 6, 7, 24, 0, 0, 0, 0, 0};
  std::set<std::int16_t> seen;
  for (std::int16_t p = 1; p <= 13; ++p) {
    EXPECT_EQ(gameBoard().PileCount(p), counts[p - 1]) << "pile " << p;
    // Entry 0 of a pile holds its symbol; the cards start at entry 1, and PileCount leaves the
    // symbol out.
    EXPECT_EQ(gameBoard().Piles(p, 0), 113 + p);
    for (std::int16_t i = 1; i <= gameBoard().PileCount(p); ++i)
      seen.insert(gameBoard().Piles(p, i));
  }
  // The set drops duplicates, so a size of 52 means that no card lies in two places and none is
  // left out.
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_EQ(auditFindings(), "");

  // The face-up cards are the last of each column; the deepest column card lies at y 151.
  for (const std::int16_t i : {1, 3, 6, 10, 15, 21, 28})
    EXPECT_TRUE(engine().state(gameBoard().Deck(i)).faceUp);
  for (std::int16_t i = 29; i <= 52; ++i) EXPECT_FALSE(engine().state(gameBoard().Deck(i)).faceUp);
  // Six steps of 5 pixels below the column's first card: 121 + 6 * 5 = 151.
  EXPECT_EQ(engine().state(gameBoard().Piles(7, 7)).y, 151.0);
  EXPECT_FALSE(engine().state(gameBoard().Deck(52)).disabled);
  EXPECT_TRUE(engine().state(gameBoard().Deck(51)).disabled);
}

struct Geometry {
  float screenPixels;
  float gap;
};

class DealGeometryTest : public GameFixture, public ::testing::WithParamInterface<Geometry> {};

TEST_P(DealGeometryTest, ComputesTheGapAndColumnsFromTheScreenWidth) {
  // The width is given in twips, 15 to a pixel, and has to be set before the deal, which places
  // the piles by it.
  host->widthTwips = GetParam().screenPixels * 15.0f;
  initializeAndDeal();
  const float g = GetParam().gap;
  EXPECT_EQ(game::gapFor(host->widthTwips), g);
  for (std::int16_t k = 1; k <= 7; ++k) {
    EXPECT_EQ(engine().state(static_cast<std::int16_t>(113 + k)).x, 71.0 * (k - 1) + k * g);
  }
  // The stock's symbol lies 2 pixels to the left of column 1, and the waste has the x of column 2.
  EXPECT_EQ(engine().state(121).x, g - 2.0);
  EXPECT_EQ(engine().state(122).x, 71.0 + 2 * g);
}

// The gap is what seven cards of 71 pixels leave, shared among eight gaps: (800 - 497) / 8 =
// 37.875. At 497 nothing is left, and at 400 the gap is negative, so the columns overlap and the
// first starts at -12.125. These values are whole eighths, which a float holds exactly, so
// comparing with EXPECT_EQ works.
INSTANTIATE_TEST_SUITE_P(Screens, DealGeometryTest,
                         ::testing::Values(Geometry{800, 37.875f}, Geometry{640, 17.875f},
                                           Geometry{497, 0.0f}, Geometry{400, -12.125f}));

TEST_F(DealTest, ADealAfterAnotherGivesTheSameLayoutFromAShuffleOfTheLastOrder) {
  initializeAndDeal();
  // A copy, because the next deal reorders Deck itself.
  const std::vector<std::int16_t> first(gameBoard().Deck.entries().begin(),
                                        gameBoard().Deck.entries().end());
  host->clock += 1.0f;
  ASSERT_EQ(game.mnuDeal_Click(hdc), kSuccess);
  const std::vector<std::int16_t> second(gameBoard().Deck.entries().begin(),
                                         gameBoard().Deck.entries().end());
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), second.begin()));
  EXPECT_EQ(auditFindings(), "");
  // Two deals in one log would give 104, so the log must hold the second deal alone.
  EXPECT_EQ(engine().count("DealCard"), 52u);
}

TEST_F(DealTest, AFailingEngineCallEndsTheDealAndKeepsWhatWasDone) {
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  // The third card dealt is the second of column 2, after one card in column 1 and one in column
  // 2.
  engine().failOn("DealCard", 3);
  EXPECT_EQ(game.mnuDeal_Click(hdc), automation::statusOf(5));
  EXPECT_EQ(automation::lastError().description, "injected failure of DealCard");
  // Column 1 and the first card of column 2 were recorded; the failing card was not.
  EXPECT_EQ(gameBoard().PileCount(1), 1);
  EXPECT_EQ(gameBoard().Piles(2, 1), gameBoard().Deck(2));
  EXPECT_EQ(gameBoard().Piles(2, 2), 0);
  // Column 2 has a recorded card and still counts 0: the count does not rise with each card, so
  // after a failed deal PileCount can lag behind Piles.
  EXPECT_EQ(gameBoard().PileCount(2), 0);
}

TEST_F(DealTest, FailsBeforeInitializeGameWithNoEngine) {
  EXPECT_EQ(game.mnuDeal_Click(hdc), automation::statusOf(91));
  EXPECT_EQ(automation::lastError().description, "Object variable or With block variable not set");
}

}  // namespace
}  // namespace kestrance::testing
