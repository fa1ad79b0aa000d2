// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "cli/session.h"
#include "cli/table_sight.h"

namespace kestrance::cli::testing {

using cards::CardId;

struct Pointer {
  float x = 0;
  float y = 0;
};

// A headless host with our card engine and the auditor after every call. Gestures go to pixel
// points computed from the engine's places, as a player aims at what the table shows.
class PlayTest : public ::testing::Test {
 protected:
  PlayTest();

  [[nodiscard]] const cards::TableModel& table() const { return *session.table(); }
  [[nodiscard]] TableSight sight() const { return TableSight(table()); }
  [[nodiscard]] const cards::IdState& state(CardId id) const { return table().state(id); }
  [[nodiscard]] int pileOf(CardId id) const { return state(id).user3; }

  // Initializes and deals with the clock at 0, 1, 2, ... seconds until a deal has what the test
  // needs; fails the test when none of the first thousand has.
  void dealWhere(const std::function<bool(const TableSight&)>& wanted);

  // Where the card shows: the middle of the strip that the next card of its column leaves
  // visible, or of the whole card when it tops its pile.
  [[nodiscard]] Pointer gripOf(CardId card) const;
  // The pointer, for a card gripped at grip, that puts the card's top-left corner at landing.
  [[nodiscard]] Pointer pointerFor(CardId card, Pointer grip, cards::Point landing) const;
  // A place a block spacing below a pile's top, or the place of its empty slot symbol.
  [[nodiscard]] cards::Point landingOn(int pile) const;

  void click(Pointer at);
  void doubleClick(Pointer at);
  // Press at from, three moves towards to, and the release there.
  void drag(Pointer from, Pointer to);
  // Drags the card (and what lies on it) so that it lands on the pile as a player aims.
  void dragOnto(CardId card, int pile);
  // Deals from the stock, recycling when it runs out, until the card tops the waste.
  void bringToWaste(CardId card);

  std::ostringstream messages;
  Session session;
};

// A card fits on a column top or a foundation by the rules a player knows.
bool fitsOnColumnTop(const TableSight& sight, CardId card, int column);

}  // namespace kestrance::cli::testing
