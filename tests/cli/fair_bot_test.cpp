// SPDX-License-Identifier: MIT
// The fair player decides from what a player can see. Two deals that differ only in where two
// unseen cards lie look alike until one of those cards shows, so with the same seed the player
// must make up the same tables to solve, and make the same moves, up to and including the move
// that shows one.
#include "cli/fair_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kestrance/game/session.h"
#include "kestrance/solver/deals.h"
#include "play_fixture.h"

namespace kestrance::cli::testing {
namespace {

// Hidden: both cards lie face down at the deal. Visible: both lie face up, the control.
enum class Seen { Hidden, Visible };

// Two deck indices (Deck(1) is 0) to swap: column k takes the next k cards, its last one face
// up, so column 7 holds 21 (its bottom) to 27; the stock holds 28 (its bottom, dealt last) to 51.
struct SwapCase {
  const char* name;
  int deal;
  std::size_t first;
  std::size_t second;
  Seen seen;

  friend void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }
};

// The moves of one game, the tables the player made up on the way, and what it had shown when. A
// card counts as seen from the first time it lies face up: a turned column card, or a stock card
// dealt onto the waste.
class GameRecord final : public game::MoveObserver {
 public:
  GameRecord(const game::Board& dealt, std::array<std::int16_t, 2> watched) : watched_(watched) {
    for (std::int16_t id = 1; id <= game::Board::kDeckSize; ++id) {
      seen_[static_cast<std::size_t>(id)] = dealt.faceUp(id);
    }
    if (seen(watched_[0]) || seen(watched_[1])) shown = 0;
  }

  void moved(const game::Board& board, const game::Move& move) noexcept override {
    moves.push_back(move);
    for (std::int16_t id = 1; id <= game::Board::kDeckSize; ++id) {
      if (!board.faceUp(id) || seen(id)) continue;
      seen_[static_cast<std::size_t>(id)] = true;
      if (!firstSight) firstSight = moves.size();
      if (!shown) ++sightsBeforeShown;
    }
    if (!shown && (seen(watched_[0]) || seen(watched_[1]))) shown = moves.size();
  }

  void sampled(const solver::Position& table) { samples.emplace_back(moves.size(), table); }

  std::vector<game::Move> moves;
  std::vector<std::pair<std::size_t, solver::Position>> samples;  // with the moves made before
  std::optional<std::size_t> firstSight;  // moves made when a card first showed after the deal
  std::optional<std::size_t> shown;       // moves made when a watched card first showed
  int sightsBeforeShown = 0;              // cards first seen until then, the watched one too

 private:
  [[nodiscard]] bool seen(std::int16_t id) const { return seen_[static_cast<std::size_t>(id)]; }

  std::array<std::int16_t, 2> watched_;
  std::array<bool, game::Board::kDeckSize + 1> seen_{};
};

std::string text(const game::Move& m) {
  static constexpr std::array kinds{"turn", "deal", "recycle", "block", "home"};
  return std::string(kinds[static_cast<std::size_t>(m.kind)]) + " " + std::to_string(m.from) + ">" +
         std::to_string(m.to) + " x" + std::to_string(m.count);
}

// The first index at which the two lists differ within their first n moves; nullopt when none.
std::optional<std::size_t> firstDifference(const std::vector<game::Move>& a,
                                           const std::vector<game::Move>& b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= a.size() || i >= b.size() || !(a[i] == b[i])) return i;
  }
  return std::nullopt;
}

class FairBotSightTest : public PlayTest, public ::testing::WithParamInterface<SwapCase> {
 protected:
  // Deals the deck and lets the fair player play its first 40 moves or so (it finishes the line
  // it is on), with the same seed every time and searches bounded by states alone, so that what
  // it does depends on nothing but the deck.
  GameRecord play(const solver::Deck& deck, std::array<std::int16_t, 2> watched) {
    EXPECT_EQ(session.initializeGame(), automation::kSuccess);
    EXPECT_EQ(session.deal(), automation::kSuccess);  // so that the auditor judges each move
    game::Session game;
    EXPECT_EQ(game.deal(Session::kHdc, deck), automation::kSuccess);
    GameRecord record(game.board(), watched);
    game.addObserver(&record);
    FairBot bot(session, {.samples = 4,
                          .limits = {.states = 2'000, .seconds = 600},
                          .seed = 11,
                          .mostMoves = 40,
                          .onSample = [&](const solver::Position& p) { record.sampled(p); }});
    bot.play();
    game.removeObserver(&record);
    return record;
  }
};

TEST_P(FairBotSightTest, SwappingTwoUnseenCardsChangesNoMoveUntilOneShows) {
  const SwapCase& c = GetParam();
  const solver::Deck deck = solver::numberedDeck(c.deal);
  solver::Deck swapped = deck;
  std::swap(swapped[c.first], swapped[c.second]);
  const std::array watched{deck[c.first], deck[c.second]};

  const GameRecord a = play(deck, watched);
  const GameRecord b = play(swapped, watched);
  ASSERT_TRUE(a.firstSight.has_value()) << "the game showed no new card";
  const std::optional<std::size_t> difference = firstDifference(a.moves, b.moves, a.moves.size());

  if (c.seen == Seen::Visible) {
    // The control: with two visible cards swapped, the same comparison tells the games apart
    // already in the line chosen from the dealt table.
    ASSERT_EQ(a.shown, 0u);
    EXPECT_FALSE(a.samples.front().second == b.samples.front().second);
    ASSERT_TRUE(difference.has_value()) << "the same moves on tables with two cards swapped";
    EXPECT_LT(*difference, *a.firstSight);
    return;
  }
  // Until a swapped card shows, the player makes up the same tables and makes the same moves;
  // the move that shows one was chosen before it showed, so it is compared too.
  const std::size_t blind = a.shown.value_or(a.moves.size());
  EXPECT_EQ(a.shown, b.shown);
  const auto before = [blind](const GameRecord& r) {
    return static_cast<std::size_t>(std::ranges::count_if(
        r.samples, [blind](const auto& sample) { return sample.first < blind; }));
  };
  ASSERT_EQ(before(a), before(b));
  for (std::size_t i = 0; i < before(a); ++i) {
    ASSERT_TRUE(a.samples[i].second == b.samples[i].second)
        << "table " << i << " made up after move " << a.samples[i].first
        << " differs, before a swapped card showed (move " << blind << ")";
  }
  if (difference && *difference < blind) {
    ADD_FAILURE() << "move " << *difference << " differs, before a swapped card showed (move "
                  << blind << "): " << text(a.moves[*difference]) << " against "
                  << (*difference < b.moves.size() ? text(b.moves[*difference]) : "none");
  }
  // Not vacuous: the player chose anew on many cards it saw first while the swap stayed hidden.
  EXPECT_GE(a.sightsBeforeShown, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Deals, FairBotSightTest,
    // The second shows neither swapped card within the moves played: every move is compared.
    ::testing::Values(SwapCase{"column7BottomWithStockBottom", 0, 21, 28, Seen::Hidden},
                      SwapCase{"twoOfColumn7", 1, 21, 23, Seen::Hidden},
                      SwapCase{"column3TopWithColumn4Top", 0, 5, 9, Seen::Visible}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrance::cli::testing
