// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "kestrance/game/board.h"

namespace kestrance::hostkit {

// Which presses reach the game as a double-click. A platform calls two presses close in time and
// place a double-click; the game gets one only when both landed on the same card and the table did
// not change between them. A press after one that turned, dealt or moved something is a press, so
// quick play (a turn then a drag of the card turned, a second card dragged off the waste, quick
// clicks on the stock) never loses a press.
class DoubleClickRule {
 public:
  // The host forwards a press: card is the id under the pointer (0 for none), board the game's
  // record of the table before the press.
  void pressed(const game::Board& board, std::int16_t card);
  // The platform reports the second press of a double-click: true when it is one for the game.
  [[nodiscard]] bool isDoubleClick(const game::Board& board, std::int16_t card) const;
  // A double-click was forwarded, or something else came between two presses (a command, a key).
  void forget() noexcept { last_.reset(); }

 private:
  // What the table shows: the cards of every pile in order, and every card's face.
  struct Table {
    decltype(game::Board::Piles) piles{};
    decltype(game::Board::PileCount) counts{};
    std::array<bool, game::Board::kDeckSize + 1> faces{};
    friend bool operator==(const Table&, const Table&) = default;
  };
  struct Press {
    Table table;
    std::int16_t card = 0;
  };
  [[nodiscard]] static Table tableOf(const game::Board& board);

  std::optional<Press> last_;
};

}  // namespace kestrance::hostkit
