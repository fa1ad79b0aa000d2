// SPDX-License-Identifier: MIT
#include "common/saved_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/numbered_deal.h"
#include "play_moves.h"

namespace kestrance::hostkit::testing {
namespace {

using nlohmann::json;

// Checks that a saved game survives the trip through JSON text and through a file, and that
// damaged input is refused with a SavedGameError that tells why. Most tests start from
// sampleGame(), whose fixed deal number and seed give an equal game on each call, so a game read
// back can be compared with a fresh one. The hostile cases turn that game into JSON, spoil it in
// one way, and parse the result, which ties the reason they expect to the damage done. The file
// tests use folders named after the process id and clear them first, so leftovers cannot sway a
// result.
SavedGame sampleGame() {
  SavedGame game;
  game.dealNumber = 4242;
  game.deck = numberedDeal(4242);
  // Forty is an upper bound: randomLegalMoves stops early when no legal move is left. The loop
  // below needs at least five moves, because back() and pop_back() on an empty vector are
  // undefined.
  game.moves = randomLegalMoves(game.deck, 40, 7);
  // The last five moves undone: redo makes them again, the next one last in the list.
  for (int i = 0; i < 5; ++i) {
    // Newest first: of 40 moves, undone[0] is move 40 and undone[4] is move 36, the one that
    // follows the 35 left in moves.
    game.undone.push_back(game.moves.back());
    game.moves.pop_back();
  }
  game.secondsPlayed = 93.5;
  game.gameId = "9f3a0c21b4d5e6f7";
  game.counted = true;
  return game;
}

TEST(SavedGameTest, ReadsBackWhatItWrote) {
  const SavedGame game = sampleGame();
  // 40 made less 5 undone. The hostile cases that index into moves and undone rely on this length
  // too.
  ASSERT_EQ(game.moves.size(), 35u);
  EXPECT_EQ(parseSavedGame(toJson(game)), game);

  SavedGame unnumbered = game;
  // The deck is stored beside the number, so a game without a number must still come back equal.
  unnumbered.dealNumber.reset();
  EXPECT_EQ(parseSavedGame(toJson(unnumbered)), unnumbered);

  // A file written before games had names names none and was not counted.
  json older = json::parse(toJson(game));
  older.erase("game");
  older.erase("counted");
  SavedGame unnamed = game;
  unnamed.gameId.reset();
  unnamed.counted = false;
  EXPECT_EQ(parseSavedGame(older.dump()), unnamed);
}

TEST(SavedGameTest, IsWrittenWholeThroughARenameAndReadFromAFile) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("kestrance-saved-game-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Neither folder nor its child "deeper" exists yet, so the write has to make two levels.
  const auto path = folder / "deeper" / "game.json";
  writeSavedGame(path, sampleGame(), MissingFolder::Make);  // the app's own folder
  EXPECT_EQ(readSavedGame(path), sampleGame());
  // Only the file itself is left: the temporary one was renamed onto it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
  std::filesystem::remove_all(folder);
}

constexpr game::Rules kDrawThreeVegas{3, 2, game::Scoring::Vegas, true};

SavedGame drawThreeGame() {
  SavedGame game;
  game.deck = numberedDeal(77);
  game.rules = kDrawThreeVegas;
  // The moves must be chosen under the same rules the file will state, since reading replays them
  // under those rules.
  game.moves = randomLegalMoves(game.deck, 60, 3, game.rules);
  return game;
}

TEST(SavedGameTest, KeepsTheRulesOfItsGame) {
  const SavedGame game = drawThreeGame();
  EXPECT_EQ(parseSavedGame(toJson(game)), game);
  // Comparing parsed JSON ignores the order of keys and spacing but pins the key names and the
  // word "vegas", on which files already saved depend.
  EXPECT_EQ(json::parse(toJson(game))["rules"],
            json::parse(R"({"draw":3,"redeals":2,"scoring":"vegas","turnAutomatically":true})"));
  // A game written before games had rules is a game under the default rules.
  json old = json::parse(toJson(sampleGame()));
  old.erase("rules");
  EXPECT_EQ(parseSavedGame(old.dump()), sampleGame());
  // The moves are judged under the game's own rules: three cards a deal are not the default's.
  json ruleless = json::parse(toJson(game));
  ruleless.erase("rules");
  // This rests on the moves that seed 3 picks: at least one of them has to be illegal under the
  // default rules. Check it again if the seed, deal or count changes.
  EXPECT_THROW((void)parseSavedGame(ruleless.dump()), SavedGameError);
}

// Every way reading can fail names the file and says why.
TEST(SavedGameTest, AFileThatCannotBeReadIsRefusedWithItsNameAndWhy) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("kestrance-unreadable-saved-games-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "a-folder");
  {
    // The inner block closes the stream, so the bytes are flushed to the file before anything
    // reads it.
    std::ofstream out(folder / "huge.json");
    // One byte over the limit: 16777217 spaces against the 16777216 named in the message.
    out << std::string(SavedGame::kMaxFileBytes + 1, ' ');
  }
  // /dev/zero never reaches an end, so it has to be refused by its kind; reading it to the end
  // would not finish.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder / "missing.json", "No such file or directory"},
      {folder / "a-folder", "Is a directory"},
      {"/dev/zero", "it is not a regular file"},
      {folder / "huge.json", "it is larger than 16777216 bytes"},
  };
  for (const auto& [path, why] : cases) {
    try {
      (void)readSavedGame(path);
      // ADD_FAILURE lets the loop go on to the other cases and the clean-up; FAIL would return
      // from the test at once.
      ADD_FAILURE() << path << " was read";
    } catch (const SavedGameError& e) {
      EXPECT_EQ(std::string(e.what()),
                "cannot read a saved game from " + path.string() + ": " + why);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(SavedGameTest, AWriteIntoAMissingFolderFailsWithWhyAndMakesNoFolder) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("kestrance-no-saved-game-folder-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto path = folder / "deeper" / "game.json";
  try {
    writeSavedGame(path, sampleGame(), MissingFolder::Refuse);
    ADD_FAILURE() << "written";
  } catch (const SavedGameError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot write the game to " + path.string() + ": No such file or directory");
  }
  // Looking at the top folder is enough, as "deeper" could not exist without it.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// One way to spoil a file. The name becomes part of a test's name, so it must be unique and hold
// no spaces or punctuation.
struct Hostile {
  const char* name;
  std::function<void(json&)> spoil;  // on the sample game's JSON
  const char* reason;                // part of the message
};

class HostileFileTest : public ::testing::TestWithParam<Hostile> {};

// The spoiled JSON is written out as text again, so it passes through the same parser as a real
// file. An exception of another type is not caught here and fails the test as well.
TEST_P(HostileFileTest, IsRefusedWithTheReason) {
  json root = json::parse(toJson(sampleGame()));
  GetParam().spoil(root);
  try {
    (void)parseSavedGame(root.dump());
    FAIL() << "accepted";
  } catch (const SavedGameError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

// Well formed on purpose: piles 1 and 10 lie within 1 to 13 and the count 5 within 1 to 52. It
// passes the checks on single values, so only the rules of play can refuse it.
json illegalMove() { return {{"kind", "block"}, {"from", 1}, {"to", 10}, {"count", 5}}; }

// Indexes here count from 0 but the messages count from 1: deck[3] is "deck position 4" and
// undone[4] is "undone move 5". HugeCard is the largest unsigned 64-bit number, which would turn
// into -1 if read as signed, so its message must show the number unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        Hostile{"NotAnObject",
                [](json& r) {
                  r = json::array({1, 2});
                },
                "not a saved game"},
        Hostile{"OtherFormat", [](json& r) { r["format"] = "spreadsheet"; }, "not a saved game"},
        Hostile{"NoFormat", [](json& r) { r.erase("format"); }, "no \"format\""},
        Hostile{"LaterVersion", [](json& r) { r["version"] = 2; }, "cannot read (format 2"},
        Hostile{"VersionText", [](json& r) { r["version"] = "1"; }, "not a whole number"},
        Hostile{"ShortDeck", [](json& r) { r["deck"].erase(51); }, "list of 52"},
        Hostile{"DeckNotAList", [](json& r) { r["deck"] = "52 cards"; }, "list of 52"},
        Hostile{"CardTwice", [](json& r) { r["deck"][0] = r["deck"][1]; }, "twice"},
        Hostile{"CardOutside", [](json& r) { r["deck"][3] = 53; },
                "deck position 4: 53 is not a card (1 to 52)"},
        Hostile{"CardZero", [](json& r) { r["deck"][3] = 0; },
                "deck position 4: 0 is not a card (1 to 52)"},
        Hostile{"HugeCard", [](json& r) { r["deck"][3] = 18446744073709551615ull; },
                "deck position 4: 18446744073709551615 is not a card (1 to 52)"},
        Hostile{"FractionalCard", [](json& r) { r["deck"][3] = 3.5; },
                "deck position 4: it is not a whole number"},
        Hostile{"DealOfAnotherDeck", [](json& r) { r["deal"] = 4243; }, "not that deal's deck"},
        Hostile{"DealOutside", [](json& r) { r["deal"] = 86400; },
                "\"deal\": 86400 is not a deal number (0 to 86399)"},
        Hostile{"MovesNotAList", [](json& r) { r["moves"] = json::object(); }, "not a list"},
        Hostile{"HugeMoveCount",
                [](json& r) {
                  r["moves"] = json::array();
                  // The <= makes kMaxMoves + 1 entries, one too many. They are zeros and not
                  // moves, so the expected reason appears only if the length is checked before the
                  // entries.
                  for (std::size_t i = 0; i <= SavedGame::kMaxMoves; ++i) {
                    r["moves"].push_back(0);
                  }
                },
                "more than any game makes"},
        Hostile{"MoveOfNoKind", [](json& r) { r["moves"][0]["kind"] = "teleport"; },
                "no move is called \"teleport\""},
        Hostile{"MoveKindNumber", [](json& r) { r["moves"][0]["kind"] = 3; },
                "move 1: its kind is not a text"},
        Hostile{"MoveFromOutside", [](json& r) { r["moves"][0]["from"] = 99; },
                "move 1: from-pile 99 is not a pile (1 to 13)"},
        Hostile{"MoveToOutside", [](json& r) { r["moves"][1]["to"] = 0; },
                "move 2: to-pile 0 is not a pile (1 to 13)"},
        Hostile{"MoveCountNegative", [](json& r) { r["moves"][0]["count"] = -1; },
                "move 1: card count -1 is not a count of cards (1 to 52)"},
        Hostile{"RedoFromOutside", [](json& r) { r["undone"][0]["from"] = 14; },
                "undone move 1: from-pile 14 is not a pile (1 to 13)"},
        Hostile{"MoveCountHuge", [](json& r) { r["moves"][0]["count"] = 1e300; },
                "move 1: card count is not a whole number"},
        Hostile{"MoveWithoutTo", [](json& r) { r["moves"][2].erase("to"); },
                "move 3 has no \"to\""},
        Hostile{"IllegalMove", [](json& r) { r["moves"][3] = illegalMove(); },
                "move 4 is not a legal move"},
        Hostile{"IllegalRedo", [](json& r) { r["undone"][4] = illegalMove(); },
                "undone move 5 is not a legal move"},
        Hostile{"RulesNotAnObject", [](json& r) { r["rules"] = "draw three"; },
                "\"rules\" is not an object"},
        Hostile{"DrawTwo", [](json& r) { r["rules"]["draw"] = 2; }, "not a set a player"},
        Hostile{"DrawTen", [](json& r) { r["rules"]["draw"] = 10; },
                "the rules: draw 10 is not a draw (1 to 3)"},
        Hostile{"OneRedeal", [](json& r) { r["rules"]["redeals"] = 1; }, "not a set a player"},
        Hostile{"NoSuchScoring", [](json& r) { r["rules"]["scoring"] = "golf"; },
                "no scoring is called \"golf\""},
        Hostile{"TurningText", [](json& r) { r["rules"]["turnAutomatically"] = "yes"; },
                "not true or false"},
        Hostile{"RulesWithoutDraw", [](json& r) { r["rules"].erase("draw"); },
                "the rules has no \"draw\""},
        Hostile{"NegativeTime", [](json& r) { r["secondsPlayed"] = -1; }, "not a time"},
        Hostile{"TimeText", [](json& r) { r["secondsPlayed"] = "long"; }, "not a time"},
        Hostile{"GameNameNumber", [](json& r) { r["game"] = 12; }, "not a game's name"},
        Hostile{"GameNamePath", [](json& r) { r["game"] = "../x"; }, "not a game's name"},
        Hostile{"CountedText", [](json& r) { r["counted"] = "yes"; }, "not true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameTest, DamagedTextIsRefused) {
  const std::string text = toJson(sampleGame());
  // A cut at 0 leaves empty text, which is not JSON either. The last cut must take off more than
  // trailing white space, or the text would still parse.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size() - 3}) {
    EXPECT_THROW((void)parseSavedGame(text.substr(0, cut)), SavedGameError) << "cut at " << cut;
  }
  // The first byte, 0x89, can start neither a JSON value nor a UTF-8 character.
  EXPECT_THROW((void)parseSavedGame("\x89PNG\r\n\x1a\n"), SavedGameError);
  // 1048576 open brackets, well under the size limit for files. Code that recursed once for each
  // level could exhaust the stack and crash instead of throwing.
  EXPECT_THROW((void)parseSavedGame(std::string(1 << 20, '[')), SavedGameError);
}

TEST(DealNumberTest, ReadsOnlyWholeNumbersOfTheDay) {
  EXPECT_EQ(parseDealNumber("0"), 0);
  EXPECT_EQ(parseDealNumber("86399"), 86399);
  // The twenty nines exceed 64 bits and must be refused, not wrapped round. The check is for an
  // empty result, so answering 0 for a bad text would fail too.
  for (const char* bad : {"", "86400", "-1", "12a", " 5", "1.0", "99999999999999999999"}) {
    EXPECT_FALSE(parseDealNumber(bad)) << bad;
  }
}

}  // namespace
}  // namespace kestrance::hostkit::testing
