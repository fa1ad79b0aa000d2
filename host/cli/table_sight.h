// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kestrance/cards/table_model.h"
#include "kestrance/game/contract.h"

namespace kestrance::cli {

// What a player sees of the table, read from the card engine alone: the cards of each pile in
// order (by the pile and position the engine holds for each card), their faces and places.
class TableSight {
 public:
  // The contract's piles, under the names the bot and its tests use.
  static constexpr int kPiles = game::kPileTotal;
  static constexpr int kStock = game::kStock;
  static constexpr int kWaste = game::kWaste;
  static constexpr int kFirstFoundation = game::kFirstFoundation;
  static constexpr int kLastFoundation = game::kLastFoundation;

  explicit TableSight(const cards::TableModel& table);

  [[nodiscard]] int count(int pile) const noexcept { return counts_[index(pile)]; }
  // The card at a position (1 for the bottom) of a pile.
  [[nodiscard]] cards::CardId at(int pile, int position) const noexcept {
    return piles_[index(pile)][static_cast<std::size_t>(position)];
  }
  // The pile's top card, or its slot symbol when it is empty.
  [[nodiscard]] cards::CardId top(int pile) const noexcept {
    return count(pile) > 0 ? at(pile, count(pile)) : symbolOf(pile);
  }
  [[nodiscard]] const cards::IdState& state(cards::CardId id) const { return table_.state(id); }
  [[nodiscard]] bool isFaceUp(cards::CardId id) const { return state(id).faceUp; }
  // The lowest face-up card of a column, as a position; 0 when it has none.
  [[nodiscard]] int firstFaceUp(int column) const;
  [[nodiscard]] int foundationCards() const noexcept;

  static constexpr cards::CardId symbolOf(int pile) noexcept { return game::slotSymbolOf(pile); }
  static constexpr bool isColumn(int pile) noexcept { return game::isColumn(pile); }

 private:
  static constexpr std::size_t index(int pile) noexcept { return static_cast<std::size_t>(pile); }

  const cards::TableModel& table_;
  std::array<std::array<cards::CardId, cards::kLastCard + 1>, kPiles + 1> piles_{};
  std::array<int, kPiles + 1> counts_{};
};

}  // namespace kestrance::cli
