// SPDX-License-Identifier: MIT
#include "game_fixture.h"

#include <cmath>

#include "board/apartment.h"
#include "board/pile_ops.h"
#include "board/piles.h"
#include "kestrance/automation/creation.h"

namespace kestrance::testing {

// The factory captures this fixture, so the registration must not outlive it; TearDown unregisters
// the class. Each creation appends a new engine, and the shared pointer kept in engines lets a
// test inspect the one the game was handed.
void GameFixture::SetUp() {
  board::unload();
  host = std::make_shared<FakeHost>();
  platform::installHostServices(host);
  automation::registerClass("QCard.Class1", [this] {
    engines.push_back(std::make_shared<RecordingEngine>());
    return engines.back();
  });
}

void GameFixture::TearDown() {
  automation::unregisterClass("QCard.Class1");
  platform::installHostServices(nullptr);
  board::unload();
}

// A failed ASSERT here returns from this helper only, and the calling test runs on unless it
// checks for fatal failures. The calls are cleared last, so a test sees only what its own actions
// cause.
void GameFixture::initializeAndDeal() {
  ASSERT_EQ(game.InitializeGame(), automation::kSuccess);
  ASSERT_EQ(game.mnuDeal_Click(hdc), automation::kSuccess);
  engine().clearCalls();
}

// The engine created last, so a reference taken before another creation still names the earlier
// one.
RecordingEngine& GameFixture::engine() {
  if (engines.empty()) throw std::logic_error("no engine was created");
  return *engines.back();
}

// The result is queued before the event, because the handler runs to its end inside the
// Form_MouseDown call.
Status GameFixture::pressOn(std::int16_t id) {
  engine().initDragResults.push_back(id);
  return game.Form_MouseDown(hdc, button, shift, x, y);
}

Status GameFixture::move() { return game.Form_MouseMove(hdc, button, shift, x, y); }

Status GameFixture::releaseOn(std::int16_t target) {
  engine().endBlockDragResults.push_back(target);
  return game.Form_MouseUp(hdc, button, shift, x, y);
}

Status GameFixture::release() { return game.Form_MouseUp(hdc, button, shift, x, y); }

void GameFixture::dragOnto(std::int16_t id, std::int16_t target) {
  ASSERT_EQ(pressOn(id), automation::kSuccess);
  ASSERT_EQ(move(), automation::kSuccess);
  ASSERT_EQ(releaseOn(target), automation::kSuccess);
}

Status GameFixture::doubleClick() { return game.Form_DblClick(hdc); }

// An empty string means the audit found nothing; a missing engine counts as a finding, so it
// cannot pass for a good board.
std::string GameFixture::auditFindings() const {
  if (engines.empty()) return "no engine";
  return audit::auditBoard(RecordingEngineView(*engines.back())).value_or("");
}

void GameFixture::placeOnTop(std::int16_t card, std::int16_t pile, bool faceUp) {
  auto& e = engine();
  const std::int16_t from = e.state(card).user3;
  const std::int16_t at = e.state(card).user4;
  // Take the card out of its pile, closing the gap, and keep the user values in step.
  // Each card that closes the gap takes the place of the one below it moved down from.
  for (std::int16_t i = gameBoard().PileCount(from); i > at; --i) {
    // Working from the top down reads each lower place before it is overwritten. With five cards
    // and at = 2, card 5 takes the place of 4, then 4 of 3, then 3 of 2; working upwards would put
    // them all on the place of card 2.
    auto& above = e.state(gameBoard().Piles(from, i));
    const auto& under = e.state(gameBoard().Piles(from, static_cast<std::int16_t>(i - 1)));
    above.x = under.x;
    above.y = under.y;
  }
  // The old count must still stand here, since the last pass reads slot i + 1, the old top.
  for (std::int16_t i = at; i < gameBoard().PileCount(from); ++i) {
    gameBoard().Piles(from, i) = gameBoard().Piles(from, static_cast<std::int16_t>(i + 1));
    e.state(gameBoard().Piles(from, i)).user4 = i;
  }
  gameBoard().PileCount(from) = static_cast<std::int16_t>(gameBoard().PileCount(from) - 1);
  auto& fromTop = e.state(game::topOf(gameBoard(), from));
  fromTop.disabled = fromTop.blocked = false;

  // Read after the removal and before the count grows, so it is right even when the card returns
  // to its own pile.
  const std::int16_t below = game::topOf(gameBoard(), pile);
  if (gameBoard().PileCount(pile) > 0) {
    (pile == board::kStock || pile == board::kWaste ? e.state(below).disabled
                                                    : e.state(below).blocked) = true;
  }
  gameBoard().PileCount(pile) = static_cast<std::int16_t>(gameBoard().PileCount(pile) + 1);
  gameBoard().Piles(pile, gameBoard().PileCount(pile)) = card;
  auto& s = e.state(card);
  s.user3 = pile;
  s.user4 = gameBoard().PileCount(pile);
  s.faceUp = faceUp;
  s.disabled = s.blocked = false;
  s.x = e.state(below).x;
  // The count already includes the card: the first in a column lies exactly at the base place, the
  // second 16 lower.
  s.y = e.state(below).y + (board::isColumn(pile) && gameBoard().PileCount(pile) > 1 ? 16 : 0);
  recordStagedTable();
}

void GameFixture::recordStagedTable() {
  const auto& e = engine();
  for (std::int16_t p = 1; p <= game::kPileTotal; ++p) {
    // Slot 0 is included because it gives an empty pile its place.
    for (std::int16_t i = 0; i <= gameBoard().PileCount(p); ++i) {
      const std::int16_t id = gameBoard().Piles(p, i);
      const auto& s = e.state(id);
      gameBoard().setFaceUp(id, s.faceUp);
      gameBoard().setPlace(id, {static_cast<std::int16_t>(std::lround(s.x)),
                                static_cast<std::int16_t>(std::lround(s.y))});
    }
  }
}

}  // namespace kestrance::testing
