// SPDX-License-Identifier: MIT
#include "play_fixture.h"

#include <cstdlib>
#include <iostream>

#include "kestrance/automation/status.h"

namespace kestrance::cli::testing {

namespace {

constexpr int kHalfWidth = cards::kCardWidth / 2;
constexpr int kHalfHeight = cards::kCardHeight / 2;

// The clock of 0 is just a starting value, as dealWhere sets its own before every deal.
SessionOptions auditedOptions() {
  SessionOptions options;
  options.clock = 0.0f;
  options.auditing = Auditing::AfterEveryCall;
  // To see what a failing test asked of the engine: KESTRANCE_TEST_TRACE=1.
  if (std::getenv("KESTRANCE_TEST_TRACE") != nullptr) options.tracing = Tracing::EveryEngineCall;
  return options;
}

// EXPECT lets a gesture go on after a failed call, so its release is still sent.
void expectSuccess(Status status, const char* method) {
  EXPECT_EQ(status, automation::kSuccess) << method << ": error " << automation::lastError().number
                                          << ", " << automation::lastError().description;
}

}  // namespace

// The empty column is settled first, as its top is a slot symbol and no card. Otherwise a red 9
// fits a face-up black 10: 10 == 9 + 1, and the colours differ.
bool fitsOnColumnTop(const TableSight& sight, CardId card, int column) {
  if (sight.count(column) == 0) return cards::cardValue(card) == 13;
  const CardId top = sight.top(column);
  return sight.isFaceUp(top) && cards::cardValue(top) == cards::cardValue(card) + 1 &&
         cards::cardColour(top) != cards::cardColour(card);
}

// The header declares messages before session, so it is already built when it is passed on here.
PlayTest::PlayTest() : session(auditedOptions(), messages, std::cerr) {}

void PlayTest::dealWhere(const std::function<bool(const TableSight&)>& wanted) {
  for (int second = 0; second < 1000; ++second) {
    session.setClock(static_cast<float>(second));
    expectSuccess(session.initializeGame(), "InitializeGame");
    expectSuccess(session.deal(), "mnuDeal_Click");
    // Tests leave their findings in variables the lambda captures; stopping at the first match
    // keeps those in step with the deal on the table.
    if (wanted(sight())) return;
  }
  FAIL() << "no deal of the first thousand seconds has what the test needs";
}

Pointer PlayTest::gripOf(CardId card) const {
  const TableSight s = sight();
  const auto& c = state(card);
  const float x = static_cast<float>(c.place.x + kHalfWidth);
  // user4 counts from 1, so the covering card is at user4 + 1. If that lies 16 pixels lower, the
  // grip is 8 below this card's top edge.
  if (TableSight::isColumn(c.user3) && c.user4 >= 1 && c.user4 < s.count(c.user3)) {
    const int strip = state(s.at(c.user3, c.user4 + 1)).place.y - c.place.y;
    return {x, static_cast<float>(c.place.y) + static_cast<float>(strip) / 2};
  }
  return {x, static_cast<float>(c.place.y + kHalfHeight)};
}

// The pointer shifts by as much as the card must: a card at (100, 50) gripped at (135, 98) and
// bound for (200, 66) needs the pointer at (235, 114).
Pointer PlayTest::pointerFor(CardId card, Pointer grip, cards::Point landing) const {
  const auto& from = state(card).place;
  return {grip.x + static_cast<float>(landing.x - from.x),
          grip.y + static_cast<float>(landing.y - from.y)};
}

cards::Point PlayTest::landingOn(int pile) const {
  const TableSight s = sight();
  cards::Point landing = state(s.top(pile)).place;
  if (TableSight::isColumn(pile) && s.count(pile) > 0) landing.y += cards::kBlockSpacing;
  return landing;
}

void PlayTest::click(Pointer at) {
  expectSuccess(session.press(at.x, at.y), "Form_MouseDown");
  expectSuccess(session.release(at.x, at.y), "Form_MouseUp");
}

void PlayTest::doubleClick(Pointer at) {
  click(at);
  // The second press of a double-click arrives as Form_DblClick, without a Form_MouseDown, but it
  // has a release of its own.
  expectSuccess(session.doubleClick(), "Form_DblClick");
  expectSuccess(session.release(at.x, at.y), "Form_MouseUp");
}

void PlayTest::drag(Pointer from, Pointer to) {
  expectSuccess(session.press(from.x, from.y), "Form_MouseDown");
  // The moves stop at one third, two thirds and the full way, so the release happens where the
  // last move ended.
  for (int k = 1; k <= 3; ++k) {
    const float t = static_cast<float>(k) / 3;
    expectSuccess(session.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t),
                  "Form_MouseMove");
  }
  expectSuccess(session.release(to.x, to.y), "Form_MouseUp");
}

void PlayTest::dragOnto(CardId card, int pile) {
  const Pointer grip = gripOf(card);
  drag(grip, pointerFor(card, grip, landingOn(pile)));
}

void PlayTest::bringToWaste(CardId card) {
  // With a stock of 24, the worst case is 24 deals, one press on the empty stock's symbol to turn
  // the waste back, and 24 deals more: 49 presses, within the limit.
  for (int presses = 0; presses < 60; ++presses) {
    const TableSight s = sight();
    if (s.count(TableSight::kWaste) > 0 && s.top(TableSight::kWaste) == card) return;
    click(gripOf(s.top(TableSight::kStock)));
  }
  FAIL() << "card " << card << " never came to the waste";
}

}  // namespace kestrance::cli::testing
