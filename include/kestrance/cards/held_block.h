// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/geometry.h"

namespace kestrance::cards {

// The block of cards in the player's hand during a drag: lifted off its places, drawn above
// everything with its first card at place() and the others below it at the block spacing. The
// cards keep their places on the table until the block is laid down.
class HeldBlock {
 public:
  static constexpr std::size_t kCapacity = kPlaceableIds;

  [[nodiscard]] bool isLifted() const noexcept { return count_ > 0; }
  [[nodiscard]] std::span<const CardId> cards() const noexcept { return {cards_.data(), count_}; }
  [[nodiscard]] Point place() const noexcept { return place_; }
  [[nodiscard]] Point placeOf(std::size_t index) const noexcept {
    return {place_.x, place_.y + kBlockSpacing * static_cast<std::int32_t>(index)};
  }
  [[nodiscard]] Rect bounds() const noexcept { return blockRect(place_, count_); }
  [[nodiscard]] bool holds(CardId id) const noexcept {
    return std::find(cards().begin(), cards().end(), id) != cards().end();
  }
  [[nodiscard]] bool isSameBlock(std::span<const CardId> block) const noexcept {
    return std::equal(block.begin(), block.end(), cards().begin(), cards().end());
  }

  // The block must hold at most kCapacity ids; the table model checks that before.
  void lift(std::span<const CardId> block, Point place) noexcept {
    count_ = std::min(block.size(), kCapacity);
    std::copy_n(block.begin(), count_, cards_.begin());
    place_ = place;
  }
  void moveTo(Point place) noexcept { place_ = place; }
  void release() noexcept { count_ = 0; }

 private:
  std::array<CardId, kCapacity> cards_{};
  std::size_t count_ = 0;
  Point place_;
};

}  // namespace kestrance::cards
