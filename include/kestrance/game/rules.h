// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/automation/conversions.h"
#include "kestrance/game/contract.h"

// The move rules, written once. The gestures judge values they have read from the card engine;
// legalMoves, the solver and the bot judge our engine's cards by their ids (the contract's
// identity) through the same predicates.
namespace kestrance::game {

// Card values as the card engine reports them.
inline constexpr std::int16_t kAce = 1;
inline constexpr std::int16_t kKing = 13;

// A block dropped on a column: its first card (the pressed one) against the drop target.
struct ColumnDrop {
  std::int16_t destinationCount;  // cards already on the column
  std::int16_t targetValue;
  std::int16_t targetColor;
  bool targetFaceUp;  // a face-down top takes nothing until it is turned
  std::int16_t pressedValue;
  std::int16_t pressedColor;
};
// One lower and of the other colour on a face-up card; only a king on an empty column.
constexpr bool columnAccepts(const ColumnDrop& drop) noexcept {
  if (drop.destinationCount > 0) {
    return drop.targetFaceUp && drop.targetValue - 1 == drop.pressedValue &&
           drop.targetColor != drop.pressedColor;
  }
  return drop.destinationCount == 0 && drop.pressedValue == kKing;
}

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
constexpr bool foundationAccepts(const FoundationDrop& drop) noexcept {
  if (drop.blockSize != 1) return false;
  const bool follows =
      drop.targetValue == drop.pressedValue - 1 && drop.targetSuit == drop.pressedSuit;
  const bool startsFoundation = drop.targetPosition == 0 && drop.pressedValue == kAce;
  return follows || startsFoundation;
}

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
constexpr bool foundationTakesClicked(const FoundationClick& click) noexcept {
  const bool follows = click.topSuit == click.cardSuit && click.topValue == click.cardValue - 1 &&
                       click.cardBlocked == automation::kFalse &&
                       click.cardFace == automation::kTrue;
  // An ace must show its face too: a face-down one (the stock's top, say) stays where it is.
  const bool startsFoundation = click.cardValue == kAce && click.foundationCount == 0 &&
                                !click.movedAlready && click.cardFace == automation::kTrue;
  return follows || startsFoundation;
}

// ---- The same rules on our engine's cards, known by their ids ---------------------------------

// A block whose first card is `card` dropped on a column of `count` cards whose top is `top`
// (face up or not; the slot symbol when the column is empty).
constexpr bool columnTakes(std::int16_t count, CardId top, bool topFaceUp, CardId card) noexcept {
  return columnAccepts({count, cardValue(top), static_cast<std::int16_t>(cardColour(top)),
                        topFaceUp, cardValue(card), static_cast<std::int16_t>(cardColour(card))});
}

// `upper` may lie on the face-up `lower` in a column.
constexpr bool buildsOn(CardId lower, CardId upper) noexcept {
  return columnTakes(1, lower, true, upper);
}

// A single card dropped on a foundation of `count` cards whose top is `top`.
constexpr bool foundationTakes(std::int16_t count, CardId top, CardId card) noexcept {
  return foundationAccepts(
      {count, cardSuit(top), cardValue(top), cardSuit(card), cardValue(card), 1});
}

}  // namespace kestrance::game
