// SPDX-License-Identifier: MIT
#include "common/double_click_rule.h"

namespace kestrance::hostkit {

// Keeps a copy of the table with the last press and compares it by value at the second one.
DoubleClickRule::Table DoubleClickRule::tableOf(const game::Board& board) {
  Table table{board.Piles, board.PileCount, {}};
  for (std::int16_t id = 1; id <= game::Board::kDeckSize; ++id) {
    table.faces[static_cast<std::size_t>(id)] = board.faceUp(id);
  }
  return table;
}

void DoubleClickRule::pressed(const game::Board& board, std::int16_t card) {
  last_ = Press{tableOf(board), card};
}

bool DoubleClickRule::isDoubleClick(const game::Board& board, std::int16_t card) const {
  // Id 0 is no card, so two presses on the bare table do not match.
  return last_ && card != 0 && last_->card == card && last_->table == tableOf(board);
}

}  // namespace kestrance::hostkit
