// SPDX-License-Identifier: MIT
#include "game/rules.h"

#include "kestrance/automation/conversions.h"

namespace kestrance::game {

// Judges moves from the passed values alone, reading no board and changing nothing, so callers
// must fill every field a test reads. Dropped blocks and double-clicked cards have separate tests,
// and only the click test weighs the card's face and blocking.
bool columnAccepts(const ColumnDrop& drop) noexcept {
  if (drop.destinationCount > 0) {
    return drop.targetValue - 1 == drop.pressedValue && drop.targetColor != drop.pressedColor;
  }
  return drop.destinationCount == 0 && drop.pressedValue == kKing;
}

bool foundationAccepts(const FoundationDrop& drop) noexcept {
  if (drop.blockSize != 1) return false;
  const bool follows =
      drop.targetValue == drop.pressedValue - 1 && drop.targetSuit == drop.pressedSuit;
  // Position 0 means the slot symbol is the target, so an ace cannot start again on a foundation
  // that holds cards.
  const bool startsFoundation = drop.targetPosition == 0 && drop.pressedValue == kAce;
  return follows || startsFoundation;
}

bool foundationTakesClicked(const FoundationClick& click) noexcept {
  // A five follows a four of its suit, as 4 == 5 - 1. An earlier move in the same click bars only
  // the ace case below.
  const bool follows = click.topSuit == click.cardSuit && click.topValue == click.cardValue - 1 &&
                       click.cardBlocked == automation::kFalse &&
                       click.cardFace == automation::kTrue;
  // An ace must show its face too: a face-down one (the stock's top, say) stays where it is.
  const bool startsFoundation = click.cardValue == kAce && click.foundationCount == 0 &&
                                !click.movedAlready && click.cardFace == automation::kTrue;
  return follows || startsFoundation;
}

}  // namespace kestrance::game
