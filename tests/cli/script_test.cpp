// SPDX-License-Identifier: MIT
#include "cli/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "board/apartment.h"
#include "cli/board_dump.h"
#include "cli/script_runner.h"
#include "cli/tracing_object.h"
#include "kestrance/automation/errors.h"

namespace kestrance::cli::testing {
namespace {

// The defaults are what parseLine must leave in the fields a command does not use. A case that
// names just text and kind therefore still checks that the button is 1 and the rest are zero or
// empty.
struct GoodLine {
  const char* text;
  CommandKind kind;
  float x = 0, y = 0;
  std::int16_t button = 1, shift = 0, deckSize = 0;
  const char* path = "";
};

class ParseGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParseGoodLineTest, ReadsTheCommandAndItsArguments) {
  const auto& line = GetParam();
  const auto command = parseLine(line.text);
  // A fatal check, because the lines below dereference the result.
  ASSERT_TRUE(command);
  EXPECT_EQ(command->kind, line.kind);
  EXPECT_EQ(command->x, line.x);
  EXPECT_EQ(command->y, line.y);
  EXPECT_EQ(command->button, line.button);
  EXPECT_EQ(command->shift, line.shift);
  EXPECT_EQ(command->deckSize, line.deckSize);
  EXPECT_EQ(command->path, line.path);
}

// Blanks around a command, a trailing carriage return and a comment after the arguments must be
// dropped before the arguments are counted; otherwise "up 3 4 # let go" would be refused like "up
// 1 2 3" below. In "down 1 2 2 1" the point is (1, 2), the button 2 and the shift 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseGoodLineTest,
    ::testing::Values(GoodLine{"init", CommandKind::Init}, GoodLine{"  deal  ", CommandKind::Deal},
                      GoodLine{"shuffle -3", CommandKind::Shuffle, 0, 0, 1, 0, -3},
                      GoodLine{"down 60.5 40", CommandKind::Down, 60.5f, 40},
                      GoodLine{"down 1 2 2 1", CommandKind::Down, 1, 2, 2, 1},
                      GoodLine{"move -5 1e2", CommandKind::Move, -5, 100},
                      GoodLine{"up 3 4 # let go", CommandKind::Up, 3, 4},
                      GoodLine{"dblclick\r", CommandKind::DblClick},
                      GoodLine{"png out/t.png", CommandKind::Png, 0, 0, 1, 0, 0, "out/t.png"},
                      GoodLine{"board", CommandKind::Board},
                      GoodLine{"instructions", CommandKind::Instructions},
                      GoodLine{"settings", CommandKind::Settings},
                      GoodLine{"undo", CommandKind::Undo}, GoodLine{"redo", CommandKind::Redo},
                      GoodLine{"restart", CommandKind::Restart},
                      GoodLine{"save g.json", CommandKind::Save, 0, 0, 1, 0, 0, "g.json"},
                      GoodLine{"load g.json", CommandKind::Load, 0, 0, 1, 0, 0, "g.json"}));

// An empty result means there is nothing to run, which differs from a bad line: that one throws.
TEST(ParseLineTest, SkipsBlankLinesAndComments) {
  EXPECT_FALSE(parseLine(""));
  EXPECT_FALSE(parseLine("   \t"));
  EXPECT_FALSE(parseLine("# a comment"));
}

struct BadLine {
  const char* text;
  const char* error;
};

class ParseBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ParseBadLineTest, SaysWhatIsWrong) {
  // The exception is caught by hand because its exact text matters. FAIL covers the case where
  // parseLine returns normally.
  try {
    parseLine(GetParam().text);
    FAIL() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), GetParam().error);
  }
}

// These pin the edges: command names are case-sensitive, a number must use up its whole word,
// "nan" is refused although common number parsers take it, and 40000 is over the 16-bit limit of
// 32767. A fraction has its own message, apart from the one for range.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseBadLineTest,
    ::testing::Values(BadLine{"dwn 1 2", "unknown command 'dwn'"},
                      BadLine{"Deal", "unknown command 'Deal'"},
                      BadLine{"down 1", "expected down X Y [BUTTON [SHIFT]]"},
                      BadLine{"deal now", "expected deal"}, BadLine{"up 1 2 3", "expected up X Y"},
                      BadLine{"move 1x 2", "'1x' is not a number"},
                      BadLine{"move nan 2", "'nan' is not a number"},
                      BadLine{"shuffle 40000", "'40000' is not a 16-bit integer"},
                      BadLine{"shuffle 5.5", "'5.5' is not a whole number"},
                      BadLine{"png", "expected png FILE"}));

class RunScriptTest : public ::testing::Test {
 protected:
  // Several runs in one test share the session and the streams, so the table carries over from run
  // to run, but line numbers start again at 1.
  RunOutcome run(const std::string& script) {
    std::istringstream in(script);
    return runScript(session, in, "test.kst", out, err);
  }
  // Called while session is being initialized, so it must not use session.
  SessionOptions options() {
    SessionOptions o;
    o.clock = 1000.0f;
    o.auditing = Auditing::AfterEveryCall;
    return o;
  }
  // The streams stand before session because its initializer takes two of them. As out also goes
  // to runScript, message boxes and failure lines end up in one text, in the order they were
  // written.
  std::ostringstream out, err, trace;
  Session session{options(), out, trace};
};

TEST_F(RunScriptTest, StopsAtALineThatDoesNotParseAndNamesIt) {
  EXPECT_EQ(run("init\n# deal next\ndeal\ndown 1 x\ndeal\n"), RunOutcome::ScriptFailed);
  EXPECT_EQ(err.str(), "test.kst: line 4: 'x' is not a number\n");
  EXPECT_TRUE(session.isDealt());
}

TEST_F(RunScriptTest, PrintsTheStatusOfEveryMethodThatFailsAndGoesOn) {
  EXPECT_EQ(run("down 10 10\ninstructions\ninit\nshuffle 53\n"), RunOutcome::Completed);
  // The low 16 bits of each status are the error number: 0x5B is 91 and 0x0009 is 9. Both failures
  // leave the outcome at Completed.
  EXPECT_EQ(out.str(),
            "line 1: Form_MouseDown failed with 0x800A005B: error 91, Object variable or With "
            "block variable not set\n"
            "No Instructions!: Sorry, no instructions available yet, check out the website for "
            "updates.\n"
            "line 4: Shuffle failed with 0x800A0009: error 9, Subscript out of range\n");
  EXPECT_EQ(err.str(), "");
}

// A source that gives its text and then fails, as a read error or a line too long for memory do.
class FailingAfter : public std::stringbuf {
 public:
  using std::stringbuf::stringbuf;

 protected:
  // Called once the buffered text is used up, so the reader gets all of it before the failure.
  // Standard istream reads turn the exception into badbit, which tells a broken source from an
  // ordinary end.
  int_type underflow() override {
    const int_type next = std::stringbuf::underflow();
    if (traits_type::eq_int_type(next, traits_type::eof())) throw std::ios_base::failure("read");
    return next;
  }
};

TEST_F(RunScriptTest, AScriptThatCannotBeReadToItsEndFails) {
  // The last line breaks off without a newline. It must be reported as unreadable, not parsed as a
  // "down" that lacks an argument.
  FailingAfter source("init\ndeal\ndown 75");
  std::istream in(&source);
  EXPECT_EQ(runScript(session, in, "test.kst", out, err), RunOutcome::ScriptFailed);
  EXPECT_EQ(err.str(), "test.kst: line 3: cannot be read\n");
  EXPECT_TRUE(session.isDealt());
}

TEST_F(RunScriptTest, StopsAtTheFirstBrokenInvariant) {
  ASSERT_EQ(run("init\ndeal\n"), RunOutcome::Completed);
  board::apartment().board.PileCount(1) = 0;  // the board loses column 1's card
  EXPECT_EQ(run("settings\ndeal\n"), RunOutcome::InvariantBroken);
  EXPECT_EQ(err.str(),
            "test.kst: line 1: broken invariant after mnuSettings_Click: the pile counts add up to "
            "51, not 52\n");
}

TEST_F(RunScriptTest, BoardIsOneLineOfJsonWithTheBoardAndEveryIdOfTheEngine) {
  ASSERT_EQ(run("init\ndeal\ndown 75 50\nup 75 50\nboard\n"), RunOutcome::Completed);
  const std::string line = out.str();
  // The first newline is also the last character, so the output is exactly one line.
  ASSERT_EQ(line.find('\n'), line.size() - 1);
  const auto board = nlohmann::json::parse(line);

  std::vector<std::string> keys;
  // Parsed a second time because plain nlohmann::json sorts its keys, while ordered_json keeps
  // them as written.
  const auto ordered = nlohmann::ordered_json::parse(line);
  for (const auto& [key, value] : ordered.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Deck", "Piles", "PileCount", "CurrentCard", "SourceX",
                                            "SourceY", "PickedUp", "Dragging", "DragCards",
                                            "DragCount", "cards"}));
  // The columns hold 1 to 7 cards, 28 in all; with 23 left in the stock and 1 on the waste that
  // makes 52.
  EXPECT_EQ(board["PileCount"], nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 23, 1, 0, 0, 0, 0}));
  ASSERT_EQ(board["Piles"].size(), 13u);
  // JSON indexes start at 0, so index 8 is pile 9, the waste. A pile's first entry is its slot
  // symbol, which is also why column 7 has 8 entries.
  EXPECT_EQ(board["Piles"][8], nlohmann::json::array({122, board["Deck"][51]}));
  EXPECT_EQ(board["Piles"][6].size(), 8u);
  EXPECT_EQ(board["DragCards"], nlohmann::json::array({0}));

  // The card dealt to the waste, as the engine holds it.
  ASSERT_EQ(board["cards"].size(), 65u);
  const auto dealt = board["Deck"][51].get<int>();
  // Cards 1 to 52 come first, each at its id less one. The 13 slot symbols follow from 114 on, so
  // 122 is at 52 + 8, and the total is 65.
  const auto& card = board["cards"][dealt - 1];
  EXPECT_EQ(card["id"], dealt);
  EXPECT_EQ(card["placed"], true);
  EXPECT_EQ(card["face"], "up");
  EXPECT_EQ(card["user3"], 9);
  EXPECT_EQ(card["user4"], 1);
  const auto& waste = board["cards"][52 + 8];
  EXPECT_EQ(waste["id"], 122);
  EXPECT_EQ(card["x"], waste["x"]);
  EXPECT_EQ(card["y"], waste["y"]);
  EXPECT_EQ(waste["disabled"], true);
  // The highest index in the z-order: the card just dealt lies on top of everything.
  EXPECT_EQ(card["z"].get<int>(), static_cast<int>(session.table()->zOrder().size()) - 1);
}

TEST(BoardDumpTest, BeforeTheComponentIsInitializedEveryArrayIsEmpty) {
  std::ostringstream out, trace;
  Session session({}, out, trace);
  // Comparing the dumped text pins the key order too, and that every key is present before there
  // is a game.
  EXPECT_EQ(boardDump(session.table()).dump(),
            R"({"Deck":[],"Piles":[],"PileCount":[],"CurrentCard":0,"SourceX":0,"SourceY":0,)"
            R"("PickedUp":0,"Dragging":0,"DragCards":[],"DragCount":0,"cards":[]})");
}

TEST(TraceTest, WritesEachEngineCallWithItsArgumentsAndResult) {
  SessionOptions options;
  options.clock = 1000.0f;
  options.tracing = Tracing::EveryEngineCall;
  std::ostringstream out, trace;
  Session session(options, out, trace);
  ASSERT_EQ(session.initializeGame(), automation::kSuccess);
  ASSERT_EQ(session.deal(), automation::kSuccess);
  const std::string dealt = trace.str();
  EXPECT_EQ(dealt.substr(0, dealt.find('\n')), "SetDefaultValues() -> Empty");
  // The newlines at both ends make this match a whole line of the trace, not part of a longer one.
  EXPECT_NE(dealt.find("\nDealSymbol(1, 114, 0, 37.875, 121) -> Empty\n"), std::string::npos);

  trace.str("");
  // Read before the press, which takes this card off the stock: position 24 of pile 8 is the top
  // of a full stock.
  const auto top = board::apartment().board.Piles(8, 24);
  ASSERT_EQ(session.press(75.5f, 50), automation::kSuccess);
  const std::string id = std::to_string(top);
  // The comparison ends at the first RemoveCard, so later calls of the same press may change
  // without failing this test. Up to there the order counts: the waste symbol is disabled, then
  // the card is recorded as pile 9, position 1.
  EXPECT_EQ(trace.str().substr(0, trace.str().find("\nRemoveCard")),
            "InitDrag(1, 75.5, 50) -> " + id + "\nGetUser3(" + id + ") -> 8\nGetUser4(" + id +
                ") -> 24\nGetCardStatus(" + id + ") -> 0\nSetCardDisabled(122, True) -> Empty\n" +
                "SetUser3(" + id + ", 9) -> Empty\nSetUser4(" + id + ", 1) -> Empty");
}

TEST(TraceTest, WritesTheErrorOfACallThatRaisesAndPassesItOn) {
  auto engine = std::make_shared<cards::CardEngineObject>(nullptr);
  std::ostringstream trace;
  TracingObject traced(engine, trace);
  std::array<automation::Value, 1> args{automation::Value(std::int16_t{60})};
  // The name is looked up in lower case, yet the trace must show it as GetCardX. The error has to
  // be both written to the trace and thrown on to the caller.
  EXPECT_THROW(traced.invoke(traced.idOfName("getcardx"), args), automation::RuntimeError);
  EXPECT_EQ(trace.str(), "GetCardX(60) -> error 5: Invalid procedure call or argument\n");
}

}  // namespace
}  // namespace kestrance::cli::testing
