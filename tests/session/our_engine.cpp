// SPDX-License-Identifier: MIT
#include "our_engine.h"

#include "kestrance/automation/creation.h"

namespace kestrance::session_testing {

namespace {

// Gives the session tests a card engine they can look into, a player that makes random gestures,
// and comparisons of the results. SetUp registers a factory, so the engine created for the game is
// also held in latestEngine, where table() finds its model. RandomPlayer chooses a gesture from
// the current board and passes each game call to the Runner, which has to carry it out at once.
// sameTable then compares two boards, and engineAgrees compares a board with the engine's own
// table.
constexpr std::int32_t kHdc = 1;

// One per thread, so games on different threads do not see each other's engine. Holding a share
// keeps the model readable even if the game lets go of it.
thread_local std::shared_ptr<cards::CardEngineObject> latestEngine;

}  // namespace

void OurEngineTest::SetUp() {
  platform::installHostServices(std::make_shared<SteadyHost>(1000.0f));
  automation::registerClass("QCard.Class1", []() -> automation::ObjectRef {
    // Each creation replaces the one before, so table() follows the newest engine.
    latestEngine = std::make_shared<cards::CardEngineObject>(nullptr);
    return latestEngine;
  });
}

void OurEngineTest::TearDown() {
  automation::unregisterClass("QCard.Class1");
  platform::installHostServices(nullptr);
  // Without this a later test that creates no engine would read this test's table instead of
  // getting the exception.
  latestEngine.reset();
}

const cards::TableModel& OurEngineTest::table() { return thisThreadsTable(); }

// The reference lasts only as long as that engine: do not keep it across a new creation or
// TearDown.
const cards::TableModel& thisThreadsTable() {
  if (!latestEngine) throw std::logic_error("no engine was created on this thread");
  return latestEngine->model();
}

void MoveLog::moved(const game::Board& /*board*/, const game::Move& move) noexcept {
  // Moves pile up until the test clears the list, which it does before each call to tell what that
  // call reported.
  moves.push_back(move);
}

RandomPlayer::Point RandomPlayer::gripOf(const game::Board& b, std::int16_t id) {
  const game::Place place = b.placeOf(id);
  // A covered column card shows a strip of at least 5 pixels at its top; a top shows whole.
  const bool covered = id >= 1 && id <= 52 && [&] {
    // Stops short of PileCount, so the top card never counts as covered. A card at (100, 50) is
    // gripped at (135, 98) when on top and at (135, 52) when covered, inside the visible strip.
    for (std::int16_t p = 1; p <= 13; ++p) {
      for (std::int16_t n = 1; n < b.PileCount(p); ++n) {
        if (b.Piles(p, n) == id) return true;
      }
    }
    return false;
  }();
  return {static_cast<float>(place.x) + 35.0f,
          static_cast<float>(place.y) + (covered ? 2.0f : 48.0f)};
}

RandomPlayer::Point RandomPlayer::anywhere() {
  // Starts below zero, so some points lie off the table's left and top edges.
  return {std::uniform_real_distribution<float>(-20.0f, 820.0f)(random_),
          std::uniform_real_distribution<float>(-20.0f, 600.0f)(random_)};
}

void RandomPlayer::pressMoveRelease(GamePlay& game, const Runner& run, Point from, Point to) {
  std::int16_t button = 1, shift = 0;
  run("Form_MouseDown", [&] { return game.Form_MouseDown(kHdc, button, shift, from.x, from.y); });
  // From 0 to 3 moves. With none the release follows the press directly; with two, t is 0.5 and
  // then 1, so the last move is already at the release point.
  const std::size_t moves = below(4);
  for (std::size_t m = 1; m <= moves; ++m) {
    const float t = static_cast<float>(m) / static_cast<float>(moves);
    Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    // The lambda refers to locals of this pass, so the Runner must not keep it for later.
    run("Form_MouseMove", [&] { return game.Form_MouseMove(kHdc, button, shift, at.x, at.y); });
  }
  run("Form_MouseUp", [&] { return game.Form_MouseUp(kHdc, button, shift, to.x, to.y); });
}

void RandomPlayer::clickAndDoubleClick(GamePlay& game, const Runner& run, Point at,
                                       bool doubleClick) {
  std::int16_t button = 1, shift = 0;
  run("Form_MouseDown", [&] { return game.Form_MouseDown(kHdc, button, shift, at.x, at.y); });
  run("Form_MouseUp", [&] { return game.Form_MouseUp(kHdc, button, shift, at.x, at.y); });
  if (!doubleClick) return;
  // Stands in place of a second Form_MouseDown, the order in which the window delivers a
  // double-click.
  run("Form_DblClick", [&] { return game.Form_DblClick(kHdc); });
  run("Form_MouseUp", [&] { return game.Form_MouseUp(kHdc, button, shift, at.x, at.y); });
}

void RandomPlayer::playOne(GamePlay& game, const Runner& run) {
  const game::Session session;
  // A live view of the game, not a copy: it changes as calls run, so points are worked out before
  // the first call of a gesture.
  const game::Board& b = session.board();
  const game::MoveList legal = session.legalMoves();
  std::vector<game::Move> drops, doubleClicks;
  for (const game::Move& m : legal) {
    if (m.kind == game::MoveKind::Block) drops.push_back(m);
    if (m.kind == game::MoveKind::ToFoundation) doubleClicks.push_back(m);
  }
  // A branch with nothing to offer falls through: 0.3 without drops tries a double-click, and
  // without those either it clicks the stock.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  if (roll < 0.01) {
    run("mnuDeal_Click", [&] { return game.mnuDeal_Click(kHdc); });
  } else if (roll < 0.45 && !drops.empty()) {
    const game::Move m = drops[below(drops.size())];
    // The lowest card of the block: 3 cards from a pile of 7 start at position 7 - 3 + 1 = 5.
    const std::int16_t first = b.Piles(m.from, b.PileCount(m.from) - m.count + 1);
    const Point grip = gripOf(b, first);
    const game::Place card = b.placeOf(first);
    const game::Place target = b.placeOf(game::topOf(b, m.to));
    // The pointer carries the card to where it lands on the target: a block step below a column
    // card, on a slot symbol or a foundation's top.
    const float step = m.to <= 7 && b.PileCount(m.to) > 0 ? 16.0f : 0.0f;
    // For a card at (100, 200) gripped at (135, 248) and a target at (300, 120), the release is at
    // (335, 184) on a filled column and (335, 168) elsewhere.
    pressMoveRelease(game, run, grip,
                     {grip.x + static_cast<float>(target.x - card.x),
                      grip.y + static_cast<float>(target.y - card.y) + step});
  } else if (roll < 0.55 && !doubleClicks.empty()) {
    const game::Move m = doubleClicks[below(doubleClicks.size())];
    clickAndDoubleClick(game, run, gripOf(b, game::topOf(b, m.from)), true);
  } else if (roll < 0.75) {
    clickAndDoubleClick(game, run, gripOf(b, game::topOf(b, 8)), false);  // the stock
  } else if (roll < 0.85) {
    const auto column = static_cast<std::int16_t>(1 + below(7));
    clickAndDoubleClick(game, run, gripOf(b, game::topOf(b, column)), chance(0.3));
  } else {
    // Any card, movable or not, so that refused gestures are played too.
    const auto anyCard = static_cast<std::int16_t>(1 + below(52));
    const Point from = chance(0.7) ? gripOf(b, anyCard) : anywhere();
    if (chance(0.3)) {
      clickAndDoubleClick(game, run, from, true);
    } else {
      pressMoveRelease(
          game, run, from,
          chance(0.5) ? gripOf(b, static_cast<std::int16_t>(1 + below(52))) : anywhere());
    }
  }
}

::testing::AssertionResult sameTable(const game::Board& a, const game::Board& b) {
  // Counts are compared first, so the loop over positions fits both boards. Score, passes and the
  // gesture record are not looked at here.
  for (std::int16_t p = 1; p <= 13; ++p) {
    if (a.PileCount(p) != b.PileCount(p)) {
      return ::testing::AssertionFailure()
             << "pile " << p << " holds " << a.PileCount(p) << " cards, not " << b.PileCount(p);
    }
    // Position 0 is included, so even an empty pile has an entry to compare.
    for (std::int16_t n = 0; n <= a.PileCount(p); ++n) {
      if (a.Piles(p, n) != b.Piles(p, n)) {
        return ::testing::AssertionFailure() << "Piles(" << p << ", " << n << ") is "
                                             << a.Piles(p, n) << ", not " << b.Piles(p, n);
      }
    }
  }
  // Goes past the 52 cards, so the places of the other ids must match as well.
  for (std::int16_t id = 1; id <= 126; ++id) {
    if (a.faceUp(id) != b.faceUp(id)) {
      return ::testing::AssertionFailure() << "card " << id << " differs in its face";
    }
    if (!(a.placeOf(id) == b.placeOf(id))) {
      return ::testing::AssertionFailure()
             << "id " << id << " lies at (" << a.placeOf(id).x << ", " << a.placeOf(id).y
             << "), not (" << b.placeOf(id).x << ", " << b.placeOf(id).y << ")";
    }
  }
  if (!(a.Deck == b.Deck)) return ::testing::AssertionFailure() << "the decks differ";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult engineAgrees(const game::Board& b, const cards::TableModel& table) {
  for (std::int16_t p = 1; p <= 13; ++p) {
    for (std::int16_t n = 0; n <= b.PileCount(p); ++n) {
      const std::int16_t id = b.Piles(p, n);
      const cards::IdState& s = table.state(id);
      const game::Place place = b.placeOf(id);
      // The engine keeps the pile in user3 and the position in user4: the id at Piles(3, 2) must
      // carry 3 and 2.
      if (s.user3 != p || s.user4 != n) {
        return ::testing::AssertionFailure()
               << "id " << id << " has user values " << s.user3 << ", " << s.user4 << " for Piles("
               << p << ", " << n << ")";
      }
      if (s.place.x != place.x || s.place.y != place.y) {
        return ::testing::AssertionFailure()
               << "id " << id << " lies at (" << s.place.x << ", " << s.place.y
               << ") in the engine, at (" << place.x << ", " << place.y << ") on the board";
      }
      // Position 0 is left out, as the face is compared for cards only.
      if (n > 0 && s.faceUp != b.faceUp(id)) {
        return ::testing::AssertionFailure() << "card " << id << " differs in its face";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kestrance::session_testing
