// SPDX-License-Identifier: MIT
// The journal on the real game: undo, redo, restart and resume leave exactly the table that the
// moves left (the board value, every id of the engine as the board dump shows it) and a table
// the auditor passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/board_dump.h"
#include "cli/session.h"
#include "common/deal_journal.h"
#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "kestrance/game/dealt_board.h"
#include "play_moves.h"

namespace kestrance::hostkit::testing {
namespace {

// The table as the auditor sees it: the board dump (the deck, each pile up to its top, the
// gesture record, and every id of the engine: place, face, flags, user values) and the board's
// own record of every id's face and place. Not the board value's ==, which also compares the
// slots above each pile's top, left from earlier moves and no part of the table.
struct Snapshot {
  std::string table;
  std::string boardRecord;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::string recordOf(const game::Board& board) {
  std::string record;
  for (std::int16_t id = 1; id <= game::kLastSlotSymbol; ++id) {
    const game::Place place = board.placeOf(id);
    record += std::to_string(id) + (board.faceUp(id) ? "u" : "d") + std::to_string(place.x) + "," +
              std::to_string(place.y) + " ";
  }
  return record;
}

// What differs, for a failure's message.
std::string differences(const Snapshot& a, const Snapshot& b) {
  const auto x = nlohmann::json::parse(a.table), y = nlohmann::json::parse(b.table);
  std::string out;
  for (auto it = x.begin(); it != x.end(); ++it) {
    if (it.key() == "cards") {
      for (std::size_t k = 0; k < it->size(); ++k) {
        if ((*it)[k] != y["cards"][k])
          out += (*it)[k].dump() + " was " + y["cards"][k].dump() + "\n";
      }
    } else if (*it != y[it.key()]) {
      out += it.key() + ": " + it->dump() + " was " + y[it.key()].dump() + "\n";
    }
  }
  if (a.boardRecord != b.boardRecord) out += "board: " + a.boardRecord + "\nwas " + b.boardRecord;
  return out;
}

// The cards alone, without the gesture record that a deal leaves as it was.
nlohmann::json cardsOf(const Snapshot& snapshot) {
  auto all = nlohmann::json::parse(snapshot.table);
  return {all["Deck"], all["Piles"], all["PileCount"], all["cards"], snapshot.boardRecord};
}

class JournalTest : public ::testing::Test {
 protected:
  static cli::SessionOptions options() {
    cli::SessionOptions o;
    o.auditing = cli::Auditing::AfterEveryCall;  // the auditor after every call: throws if broken
    o.dealNumber = 1234;
    return o;
  }

  void SetUp() override {
    ASSERT_EQ(host_.initializeGame(), automation::kSuccess);
    ASSERT_EQ(host_.deal(), automation::kSuccess);
  }

  [[nodiscard]] Snapshot snapshot() const {
    auto dump = cli::boardDump(host_.table());
    // Where the last drag started and how many cards it held: left over from the gesture before,
    // which a deal does not clear, so the replay's differ from the first play's. No gesture is
    // under way (PickedUp and Dragging are compared), so they describe no card.
    for (const char* leftover : {"SourceX", "SourceY", "DragCount"}) dump.erase(leftover);
    return {dump.dump(), recordOf(game_.board())};
  }

  // Plays count random legal moves as the gestures make them, and the table after each.
  std::vector<Snapshot> play(int count, unsigned seed) {
    std::vector<Snapshot> seen{snapshot()};
    for (const auto& move : randomLegalMoves(host_.journal().deck(), count, seed)) {
      EXPECT_EQ(game_.perform(cli::Session::kHdc, move), automation::kSuccess);
      seen.push_back(snapshot());
    }
    return seen;
  }

  std::ostringstream out_;
  cli::Session host_{options(), out_, out_};
  game::Session game_;  // a second view of the same thread's game, to perform moves by name
};

TEST_F(JournalTest, TheDealIsTheNumberedDealsDeckAndThePureDealsPiles) {
  EXPECT_EQ(host_.journal().deck(), numberedDeal(1234));
  EXPECT_EQ(host_.journal().dealNumber(), 1234);
  const game::Board pure = game::dealtBoard(numberedDeal(1234));
  for (std::int16_t pile = 1; pile <= game::kPileTotal; ++pile) {
    ASSERT_EQ(pure.PileCount(pile), game_.board().PileCount(pile));
    for (std::int16_t n = 0; n <= pure.PileCount(pile); ++n) {
      EXPECT_EQ(pure.Piles(pile, n), game_.board().Piles(pile, n));
    }
  }
  for (std::int16_t card = 1; card <= game::kDeckSize; ++card) {
    EXPECT_EQ(pure.faceUp(card), game_.board().faceUp(card)) << card;
  }
}

TEST_F(JournalTest, EachUndoLeavesTheTableThatTheMovesLeftAndRedoMakesThemAgain) {
  const std::vector<Snapshot> seen = play(60, 11);
  ASSERT_EQ(host_.journal().moves().size(), seen.size() - 1);
  for (std::size_t i = seen.size() - 1; i-- > 0;) {
    ASSERT_EQ(host_.undo(), automation::kSuccess);
    ASSERT_EQ(snapshot(), seen[i]) << "after undoing to move " << i << ":\n"
                                   << differences(snapshot(), seen[i]);
  }
  EXPECT_FALSE(host_.journal().canUndo());
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_EQ(host_.redo(), automation::kSuccess);
    ASSERT_EQ(snapshot(), seen[i]) << "after redoing move " << i << ":\n"
                                   << differences(snapshot(), seen[i]);
  }
  EXPECT_FALSE(host_.journal().canRedo());
}

TEST_F(JournalTest, AMoveOfThePlayersOwnClearsWhatCouldBeRedone) {
  play(10, 3);
  ASSERT_EQ(host_.undo(), automation::kSuccess);
  ASSERT_EQ(host_.undo(), automation::kSuccess);
  ASSERT_TRUE(host_.journal().canRedo());
  ASSERT_EQ(game_.perform(cli::Session::kHdc, game_.legalMoves()[0]), automation::kSuccess);
  EXPECT_FALSE(host_.journal().canRedo());
  EXPECT_EQ(host_.journal().moves().size(), 9u);
}

TEST_F(JournalTest, RestartGoesBackToTheDealAndEveryMoveCanBeRedone) {
  const std::vector<Snapshot> seen = play(25, 5);
  ASSERT_EQ(host_.restart(), automation::kSuccess);
  EXPECT_EQ(cardsOf(snapshot()), cardsOf(seen.front()));
  EXPECT_EQ(host_.journal().undone().size(), 25u);
  for (int i = 0; i < 25; ++i) ASSERT_EQ(host_.redo(), automation::kSuccess);
  EXPECT_EQ(snapshot(), seen.back());
}

class SavedJournalTest : public JournalTest {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }
  // Each test runs in a process of its own, side by side with the others: a name of its own.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("kestrance-journal-test-" + std::to_string(::getpid()) + ".json");
};

TEST_F(SavedJournalTest, ALoadedGameIsTheSavedTableWithItsHistory) {
  const std::vector<Snapshot> seen = play(30, 9);
  ASSERT_EQ(host_.undo(), automation::kSuccess);
  host_.save(path_);
  ASSERT_EQ(host_.restart(), automation::kSuccess);
  ASSERT_EQ(host_.load(path_), automation::kSuccess);
  EXPECT_EQ(snapshot(), seen[seen.size() - 2]);
  EXPECT_EQ(host_.journal().dealNumber(), 1234);
  ASSERT_EQ(host_.redo(), automation::kSuccess);
  EXPECT_EQ(snapshot(), seen.back());
}

TEST_F(SavedJournalTest, ARefusedFileLeavesTheGameAsItWas) {
  play(20, 2);
  host_.save(path_);
  std::string text;
  std::getline(std::ifstream(path_), text);
  const Snapshot before = snapshot();
  const std::vector<game::Move> moves(host_.journal().moves().begin(),
                                      host_.journal().moves().end());
  for (const std::string& spoiled :
       {text.substr(0, text.size() / 2), text.replace(text.find("\"moves\":[") + 9, 0,
                                                      "{\"kind\":\"recycle\",\"from\":9,"
                                                      "\"to\":8,\"count\":24},")}) {
    std::ofstream(path_) << spoiled;
    EXPECT_THROW((void)host_.load(path_), SavedGameError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), host_.journal().moves().begin(),
                           host_.journal().moves().end()));
  }
}

// Undo under other rules gives back the table, the passes and the score as they were, and a saved
// game comes back under its own rules.
TEST(RuledJournalTest, UndoGivesBackTheScoreAndThePassesAndASavedGameItsRules) {
  const game::Rules rules{3, 2, game::Scoring::Standard, true};
  cli::SessionOptions options;
  options.auditing = cli::Auditing::AfterEveryCall;
  options.dealNumber = 2024;
  options.rules = rules;
  std::ostringstream out;
  cli::Session host(options, out, out);
  ASSERT_EQ(host.initializeGame(), automation::kSuccess);
  ASSERT_EQ(host.deal(), automation::kSuccess);
  ASSERT_EQ(host.board().rules, rules);
  game::Session game;
  struct Seen {
    std::string table;
    std::int32_t score;
    std::int16_t recycles;
  };
  const auto now = [&] {
    return Seen{cli::boardDump(host.table()).dump(), host.board().score, host.board().recycles};
  };
  std::vector<Seen> seen{now()};
  for (const auto& move : randomLegalMoves(host.journal().deck(), 150, 8, rules)) {
    ASSERT_EQ(game.perform(cli::Session::kHdc, move), automation::kSuccess);
    seen.push_back(now());
  }
  ASSERT_GT(seen.back().recycles, 0) << "the moves went round the stock";
  ASSERT_NE(seen.back().score, 0);

  const auto path = std::filesystem::temp_directory_path() /
                    ("kestrance-ruled-journal-test-" + std::to_string(::getpid()) + ".json");
  host.save(path);
  for (std::size_t i = seen.size() - 1; i-- > seen.size() - 40;) {
    ASSERT_EQ(host.undo(), automation::kSuccess);
    EXPECT_EQ(host.board().score, seen[i].score) << "after undoing to move " << i;
    EXPECT_EQ(host.board().recycles, seen[i].recycles) << "after undoing to move " << i;
    EXPECT_EQ(host.board().rules, rules);
  }
  ASSERT_EQ(host.load(path), automation::kSuccess);
  std::filesystem::remove(path);
  EXPECT_EQ(host.board().rules, rules);
  EXPECT_EQ(host.board().score, seen.back().score);
  EXPECT_EQ(host.journal().rules(), rules);
}

// Players share deal numbers: a number must name the same deck in every later version. Pinned for
// the first deal, the second, a middle one and the last, as the shuffle made them when numbered
// deals were first offered.
TEST(NumberedDealTest, ANumberNamesTheSameDeckInEveryVersion) {
  const std::pair<int, game::DeckOrder> pinned[] = {
      {0, {39, 48, 47, 45, 18, 35, 40, 36, 8,  27, 11, 31, 24, 37, 26, 1,  22, 19,
           34, 23, 17, 20, 21, 7,  38, 5,  13, 30, 33, 32, 6,  12, 42, 50, 29, 14,
           3,  51, 28, 9,  2,  4,  25, 52, 44, 15, 46, 49, 41, 10, 16, 43}},
      {1, {1,  50, 45, 42, 20, 9,  32, 22, 52, 24, 5,  14, 23, 17, 30, 46, 47, 51,
           35, 34, 27, 33, 31, 4,  37, 12, 2,  19, 36, 16, 41, 40, 3,  11, 6,  10,
           48, 38, 7,  18, 21, 26, 25, 8,  49, 15, 39, 13, 29, 44, 43, 28}},
      {43200, {46, 13, 17, 37, 21, 18, 31, 16, 3,  22, 50, 4,  39, 27, 19, 1,  40, 51,
               5,  12, 30, 7,  32, 6,  48, 2,  45, 29, 42, 43, 10, 25, 9,  24, 41, 38,
               33, 34, 8,  23, 35, 26, 47, 20, 44, 28, 14, 15, 36, 52, 11, 49}},
      {86399, {9,  45, 40, 12, 21, 41, 10, 5,  13, 16, 18, 33, 2,  23, 42, 19, 7,  4,
               17, 46, 39, 36, 27, 29, 28, 38, 11, 6,  47, 15, 34, 25, 32, 51, 14, 3,
               8,  44, 52, 1,  43, 48, 35, 20, 49, 30, 31, 26, 50, 37, 24, 22}}};
  for (const auto& [number, deck] : pinned) EXPECT_EQ(numberedDeal(number), deck) << number;
}

}  // namespace
}  // namespace kestrance::hostkit::testing
