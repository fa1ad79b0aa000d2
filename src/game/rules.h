// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The move rules, as predicates over values the game has already read from the card engine.
namespace kestrance::game {

// Card values as the card engine reports them.
inline constexpr std::int16_t kAce = 1;
inline constexpr std::int16_t kKing = 13;

// A block dropped on a column: its first card (the pressed one) against the drop target.
struct ColumnDrop {
  std::int16_t destinationCount;  // cards already on the column
  std::int16_t targetValue;
  std::int16_t targetColor;
  std::int16_t pressedValue;
  std::int16_t pressedColor;
};
// One lower and of the other colour on a card; only a king on an empty column.
bool columnAccepts(const ColumnDrop& drop) noexcept;

// A block dropped on a foundation.
struct FoundationDrop {
  std::int16_t targetPosition;  // 0 when the target is the foundation's slot symbol
  std::int16_t targetSuit;
  std::int16_t targetValue;
  std::int16_t pressedSuit;
  std::int16_t pressedValue;
  std::int16_t blockSize;
};
// One higher and of the same suit as the target, or an ace on the slot symbol; one card at a
// time, since a foundation holds a single suit in order and no card may ride on another there.
bool foundationAccepts(const FoundationDrop& drop) noexcept;

// A double-clicked card against a foundation's top.
struct FoundationClick {
  std::int16_t topSuit;
  std::int16_t topValue;
  std::int16_t cardSuit;
  std::int16_t cardValue;
  std::int16_t cardBlocked;  // flag
  std::int16_t cardFace;     // flag: true is face up
  std::int16_t foundationCount;
  bool movedAlready;  // an ace goes only to the first empty foundation
};
bool foundationTakesClicked(const FoundationClick& click) noexcept;

}  // namespace kestrance::game
