#pragma once

#include <array>
#include <cstdint>

#include "kestrance/cards/table_model.h"

namespace kestrance::cli {

// What a player sees of the table, read from the card engine alone: the cards of each pile in
// order (by the pile and position the engine holds for each card), their faces and places.
class TableSight {
 public:
  static constexpr int kPiles = 13;
  static constexpr int kStock = 8;
  static constexpr int kWaste = 9;
  static constexpr int kFirstFoundation = 10;
  static constexpr int kLastFoundation = 13;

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

  static constexpr cards::CardId symbolOf(int pile) noexcept {
    return static_cast<cards::CardId>(113 + pile);
  }
  static constexpr bool isColumn(int pile) noexcept { return pile >= 1 && pile <= 7; }

 private:
  static constexpr std::size_t index(int pile) noexcept { return static_cast<std::size_t>(pile); }

  const cards::TableModel& table_;
  std::array<std::array<cards::CardId, cards::kLastCard + 1>, kPiles + 1> piles_{};
  std::array<int, kPiles + 1> counts_{};
};

}  // namespace kestrance::cli
