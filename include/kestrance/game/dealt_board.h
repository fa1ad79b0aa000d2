// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/board.h"
#include "kestrance/game/deal_order.h"

// Where the deal lays the deck out, written once: the deal itself, the hosts' journal and saved
// games, and the solver all read it from here.
namespace kestrance::game {

// Column k (1 to 7) takes the deck indices firstDeckIndexOf(k) to lastDeckIndexOf(k), its last
// card face up; the stock takes the rest, from kFirstStockIndex up, Deck(52) on top.
constexpr std::int16_t firstDeckIndexOf(std::int16_t column) noexcept {
  return static_cast<std::int16_t>(column * (column - 1) / 2 + 1);
}
constexpr std::int16_t lastDeckIndexOf(std::int16_t column) noexcept {
  return static_cast<std::int16_t>(column * (column + 1) / 2);
}
inline constexpr std::int16_t kFirstStockIndex = lastDeckIndexOf(kLastColumn) + 1;
static_assert(kFirstStockIndex == 29);

// The piles and faces that the deal lays out from the deck, without a card engine, for a game
// under the given rules: enough for legalMoves and apply to judge and make moves. Places are left
// at (0, 0) and the gesture record empty, since no engine was told anything.
[[nodiscard]] Board dealtBoard(const DeckOrder& deck, const Rules& rules = {});

// What a deal under the rules starts the board's game record with: the rules, no pass made yet
// and the starting score. The deal and dealtBoard both begin a game here.
void startGameRecord(Board& board, const Rules& rules) noexcept;

}  // namespace kestrance::game
