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
#include <vector>

#include "cli/board_dump.h"
#include "cli/session.h"
#include "common/deal_journal.h"
#include "common/dealt_board.h"
#include "common/numbered_deal.h"
#include "common/saved_game.h"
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
  const game::Board pure = dealtBoard(numberedDeal(1234));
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

}  // namespace
}  // namespace kestrance::hostkit::testing
