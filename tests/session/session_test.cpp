// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "kestrance/automation/status.h"
#include "kestrance/game/dealt_board.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

using automation::kSuccess;

constexpr std::int32_t kHdc = 1;

const Status kInvalidCall = automation::statusOf(automation::ErrorNumber::InvalidProcedureCall);

// Every id's place, face, flags and user values in the engine.
std::vector<cards::IdState> engineTable(const cards::TableModel& table) {
  std::vector<cards::IdState> states;
  for (int id = 1; id <= 126; ++id) {
    if (cards::isPlaceable(id)) states.push_back(table.state(static_cast<cards::CardId>(id)));
  }
  return states;
}

bool sameStates(const std::vector<cards::IdState>& a, const std::vector<cards::IdState>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& s = a[i];
    const auto& t = b[i];
    if (s.place.x != t.place.x || s.place.y != t.place.y || s.faceUp != t.faceUp ||
        s.disabled != t.disabled || s.blocked != t.blocked || s.user3 != t.user3 ||
        s.user4 != t.user4 || s.isPlaced() != t.isPlaced()) {
      return false;
    }
  }
  return true;
}

class SessionTest : public OurEngineTest {
 protected:
  void SetUp() override {
    OurEngineTest::SetUp();
    session.addObserver(&log);
    ASSERT_EQ(game.InitializeGame(), kSuccess);
  }

  GamePlay game;
  game::Session session;
  MoveLog log;
};

// The journal of a game played through the gestures (its deck and the moves the observer saw),
// replayed on a new engine, makes the same board and the same table; on the way, every perform
// leaves the board as apply says.
TEST_F(SessionTest, AJournalReplayedFromItsDeckMakesTheSameBoardAndTable) {
  ASSERT_EQ(game.mnuDeal_Click(kHdc), kSuccess);
  game::DeckOrder deck{};
  std::copy(session.board().Deck.entries().begin(), session.board().Deck.entries().end(),
            deck.begin());
  RandomPlayer player(7);
  for (int gesture = 0; gesture < 400; ++gesture) {
    player.playOne(game, [&](const char* method, const RandomPlayer::Call& call) {
      if (std::string_view(method) != "mnuDeal_Click") {
        ASSERT_EQ(call(), kSuccess) << method;
      }
    });
  }
  ASSERT_GT(log.moves.size(), 100u);
  const std::vector<game::Move> journal = log.moves;
  const game::Board played = session.board();
  const auto playedTable = engineTable(table());

  ASSERT_EQ(game.InitializeGame(), kSuccess);  // a new engine, as after a restart
  log.moves.clear();
  ASSERT_EQ(session.deal(kHdc, deck), kSuccess);
  for (const game::Move& m : journal) {
    game::Board expected = session.board();
    game::apply(expected, m);
    ASSERT_EQ(session.perform(kHdc, m), kSuccess) << automation::lastError().description;
    ASSERT_TRUE(sameTable(session.board(), expected));
  }
  EXPECT_EQ(log.moves, journal);  // the observer hears the performed moves as it heard the play
  EXPECT_TRUE(sameTable(session.board(), played));
  EXPECT_TRUE(sameStates(engineTable(table()), playedTable));

  // replay() does the same in one call.
  ASSERT_EQ(game.InitializeGame(), kSuccess);
  ASSERT_EQ(session.replay(kHdc, deck, journal), kSuccess);
  EXPECT_TRUE(sameTable(session.board(), played));
  EXPECT_TRUE(sameStates(engineTable(table()), playedTable));
}

TEST_F(SessionTest, AMoveTheRulesRefuseRaisesFiveAndChangesNothing) {
  ASSERT_EQ(session.deal(kHdc, game::orderedDeck()), kSuccess);
  const game::Board before = session.board();
  // Column 1's only card onto itself, a block larger than the column, and the stock as a target.
  for (const game::Move m : {game::Move::block(1, 1, 1), game::Move::block(2, 3, 5),
                             game::Move::block(1, 8, 1), game::Move::recycle(0)}) {
    EXPECT_EQ(session.perform(kHdc, m), kInvalidCall);
    EXPECT_EQ(automation::lastError().description,
              "The move is not one the rules allow on this board");
  }
  EXPECT_TRUE(session.board() == before);
  EXPECT_TRUE(log.moves.empty());
}

TEST_F(SessionTest, ADeckThatIsNoPermutationIsRefused) {
  game::DeckOrder deck = game::orderedDeck();
  deck[5] = deck[6];
  EXPECT_EQ(session.deal(kHdc, deck), kInvalidCall);
  EXPECT_EQ(automation::lastError().description, "A deck order must hold every card 1 to 52 once");
  deck[5] = 53;
  EXPECT_EQ(session.deal(kHdc, deck), kInvalidCall);
}

// A numbered deal is dealOrder of the ordered deck: exactly the deck Shuffle makes at that clock.
TEST_F(SessionTest, DealOrderIsTheShuffleOfTheClock) {
  for (const float clock : {0.0f, 1000.0f, 45296.25f, 86399.0f}) {
    platform::installHostServices(std::make_shared<SteadyHost>(clock));
    ASSERT_EQ(game.InitializeGame(), kSuccess);
    ASSERT_EQ(game.Shuffle(52), kSuccess);
    const auto shuffled = session.board().Deck.entries();
    const game::DeckOrder numbered = game::dealOrder(game::orderedDeck(), clock);
    EXPECT_TRUE(std::equal(shuffled.begin(), shuffled.end(), numbered.begin())) << clock;
  }
  EXPECT_NE(game::dealOrder(game::orderedDeck(), 1.0f), game::dealOrder(game::orderedDeck(), 2.0f));
}

// The legal moves of a fresh deal: the stock deals, nothing is face down on top, and each move
// offered can be performed.
TEST_F(SessionTest, EveryLegalMoveOfADealCanBePerformed) {
  ASSERT_EQ(session.deal(kHdc, game::dealOrder(game::orderedDeck(), 1000.0f)), kSuccess);
  const game::MoveList moves = session.legalMoves();
  ASSERT_FALSE(moves.empty());
  EXPECT_TRUE(moves.contains(game::Move::deal()));
  const game::Board dealt = session.board();
  for (const game::Move& m : moves) {
    ASSERT_EQ(session.deal(kHdc, game::dealOrder(game::orderedDeck(), 1000.0f)), kSuccess);
    ASSERT_TRUE(sameTable(session.board(), dealt));
    EXPECT_EQ(session.perform(kHdc, m), kSuccess) << automation::lastError().description;
    game::Board expected = dealt;
    game::apply(expected, m);
    EXPECT_TRUE(sameTable(session.board(), expected));
  }
}

// Deal 2 after 5C c7>c1 and eleven deals: the queen of spades tops the waste and the king of
// diamonds, never turned, tops column 7. The queen fits the king by value and colour, but a
// face-down card takes nothing until it is turned.
TEST(LegalMovesTest, NothingGoesOntoAFaceDownColumnTop) {
  game::Board b = game::dealtBoard(game::dealOrder(game::orderedDeck(), 2.0f));
  const game::Move first = game::Move::block(7, 1, 1);
  ASSERT_EQ(game::topOf(b, 7), game::cardOf(0, 5));
  ASSERT_TRUE(game::legalMoves(b).contains(first));
  game::apply(b, first);
  for (int deal = 0; deal < 11; ++deal) game::apply(b, game::Move::deal());
  ASSERT_EQ(game::topOf(b, game::kWaste), game::cardOf(3, 12));
  ASSERT_EQ(game::topOf(b, 7), game::cardOf(1, 13));
  ASSERT_FALSE(b.faceUp(game::topOf(b, 7)));

  const game::Move queenOnKing = game::Move::block(game::kWaste, 7, 1);
  EXPECT_FALSE(game::legalMoves(b).contains(queenOnKing));
  game::apply(b, game::Move::turn(7));
  EXPECT_TRUE(game::legalMoves(b).contains(queenOnKing));
}

TEST_F(SessionTest, NothingIsLegalBeforeTheFirstDeal) {
  EXPECT_TRUE(session.legalMoves().empty());
  EXPECT_TRUE(game::legalMoves(game::Board{}).empty());
}

// An observer that, when told, runs what the test gives it: removing or adding observers.
class ActingLog final : public game::MoveObserver {
 public:
  void moved(const game::Board& board, const game::Move& move) noexcept override {
    log.moved(board, move);
    if (act) act();
  }
  MoveLog log;
  std::function<void()> act;
};

// Every observer hears every move, in the order they were added, each once; one removed, by
// another while a move is told or by itself, hears no more, and one added then hears from the
// next move on. A session's observers go with it.
TEST_F(SessionTest, EachObserverHearsEveryMoveUntilItIsRemoved) {
  ASSERT_EQ(session.deal(kHdc, game::dealOrder(game::orderedDeck(), 1000.0f)), kSuccess);
  std::vector<int> order;
  ActingLog first, second, third, late;
  first.act = [&] { order.push_back(1); };
  second.act = [&] { order.push_back(2); };
  session.addObserver(&first);
  session.addObserver(&second);
  session.addObserver(&first);  // already there: told once
  ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(log.moves.size(), 1u);  // the fixture's, added first, heard it too

  // While the second move is told, the first removes the second (not yet told) and adds a new
  // one; then the first removes itself.
  bool secondRemoved = false;
  first.act = [&] {
    if (secondRemoved) return session.removeObserver(&first);
    session.removeObserver(&second);
    session.addObserver(&late);
    secondRemoved = true;
  };
  ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  EXPECT_EQ(first.log.moves.size(), 3u);
  EXPECT_EQ(second.log.moves.size(), 1u);
  EXPECT_EQ(late.log.moves.size(), 2u);
  EXPECT_EQ(log.moves.size(), 4u);

  {
    game::Session other;
    other.addObserver(&third);
    ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  }
  ASSERT_EQ(session.perform(kHdc, game::Move::deal()), kSuccess);
  EXPECT_EQ(third.log.moves.size(), 1u);
  EXPECT_EQ(late.log.moves.size(), 4u);
}

// replay() says that it is replaying while its moves are told, and only then.
TEST_F(SessionTest, ObserversCanTellAReplayFromMovesBeingMade) {
  const game::DeckOrder deck = game::dealOrder(game::orderedDeck(), 1000.0f);
  ASSERT_EQ(session.deal(kHdc, deck), kSuccess);
  std::vector<bool> replaying;
  ActingLog watcher;
  watcher.act = [&] { replaying.push_back(session.replaying()); };
  session.addObserver(&watcher);
  const std::array<game::Move, 2> moves{game::Move::deal(), game::Move::deal()};
  ASSERT_EQ(session.perform(kHdc, moves[0]), kSuccess);
  ASSERT_EQ(session.replay(kHdc, deck, moves), kSuccess);
  ASSERT_EQ(session.perform(kHdc, moves[0]), kSuccess);
  EXPECT_EQ(replaying, (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(session.replaying());
}

}  // namespace
}  // namespace kestrance::session_testing
