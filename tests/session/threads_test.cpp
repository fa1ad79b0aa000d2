// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "kestrance/automation/status.h"
#include "our_engine.h"

namespace kestrance::session_testing {
namespace {

using automation::kSuccess;

constexpr std::int32_t kHdc = 1;

struct Played {
  game::DeckOrder deck{};
  std::vector<game::Move> journal;
  game::Board board;
  std::vector<std::string> failures;
};

// Each thread plays its own game on its own engine: a GamePlay object and a Session, a deal of
// its own deck, then random gestures, the board checked against that thread's engine after every
// call. Afterwards each journal replayed alone gives the board its thread ended with, so neither
// game saw anything of the other.
class ThreadsTest : public OurEngineTest {};

void playOnThisThread(unsigned seed, Played& out, std::latch& dealt) {
  GamePlay game;
  game::Session session;
  MoveLog log;
  session.addObserver(&log);
  const auto fail = [&](const std::string& what) { out.failures.push_back(what); };
  out.deck = game::dealOrder(game::orderedDeck(), static_cast<float>(seed));
  if (game.InitializeGame() != kSuccess || session.deal(kHdc, out.deck) != kSuccess) {
    fail("the deal failed");
  }
  dealt.arrive_and_wait();  // both games are dealt before either plays
  RandomPlayer player(seed);
  for (int gesture = 0; gesture < 600 && out.failures.empty(); ++gesture) {
    player.playOne(game, [&](const char* method, const RandomPlayer::Call& call) {
      if (std::string_view(method) == "mnuDeal_Click") return;
      if (call() != kSuccess)
        fail(std::string(method) + ": " + automation::lastError().description);
      if (!engineAgrees(session.board(), thisThreadsTable())) {
        fail(std::string("the board and this thread's engine differ after ") + method);
      }
    });
  }
  out.journal = log.moves;
  out.board = session.board();
}

TEST_F(ThreadsTest, TwoThreadsPlayTwoGamesAtOnce) {
  std::array<Played, 2> played;
  std::latch dealt(2);
  {
    std::jthread first([&] { playOnThisThread(11, played[0], dealt); });
    std::jthread second([&] { playOnThisThread(12, played[1], dealt); });
  }
  GamePlay game;
  game::Session session;
  for (const Played& p : played) {
    EXPECT_TRUE(p.failures.empty()) << p.failures.front();
    EXPECT_GT(p.journal.size(), 100u);
    ASSERT_EQ(game.InitializeGame(), kSuccess);
    ASSERT_EQ(session.replay(kHdc, p.deck, p.journal), kSuccess)
        << automation::lastError().description;
    EXPECT_TRUE(sameTable(session.board(), p.board));
  }
  EXPECT_FALSE(sameTable(played[0].board, played[1].board));
}

// A failure on one thread is that thread's last error only.
TEST_F(ThreadsTest, EachThreadHasItsOwnLastError) {
  std::latch failed(1), succeeded(1);
  std::int32_t failingSees = -1, succeedingSees = -1;
  std::jthread failing([&] {
    GamePlay game;
    EXPECT_NE(game.Shuffle(52), kSuccess);  // no deck on this thread yet: error 9
    failed.count_down();
    succeeded.wait();
    failingSees = automation::lastError().number;
  });
  std::jthread succeeding([&] {
    GamePlay game;
    failed.wait();
    EXPECT_EQ(game.InitializeGame(), kSuccess);
    succeedingSees = automation::lastError().number;
    succeeded.count_down();
  });
  failing.join();
  succeeding.join();
  EXPECT_EQ(failingSees, 9);
  EXPECT_EQ(succeedingSees, 0);
}

}  // namespace
}  // namespace kestrance::session_testing
