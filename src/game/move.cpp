// SPDX-License-Identifier: MIT
#include "kestrance/game/move.h"

#include <algorithm>

#include "game/card_identity.h"
#include "kestrance/game/rules.h"
#include "kestrance/game/scoring.h"

namespace kestrance::game {

namespace {

using identity::colourOf;
using identity::suitOf;
using identity::valueOf;

// Pile numbers and slot symbols are the contract's (kestrance/game/contract.h).

// A board the deal has laid out: every pile's count in range and its slot symbol at position 0.
bool isDealt(const Board& b) {
  if (!b.Piles.hasStorage() || !b.PileCount.hasStorage()) return false;
  for (std::int16_t p = 1; p <= Board::kPileTotal; ++p) {
    const std::int16_t n = b.PileCount(p);
    if (n < 0 || n > Board::kDeckSize || b.Piles(p, 0) != slotSymbolOf(p)) return false;
  }
  return true;
}

// The first foundation a double-click sends the card to, or 0 when none takes it. Only a pile's
// top can be clicked, and a pile's top is never blocked.
std::int16_t foundationForClick(const Board& b, std::int16_t card) {
  for (std::int16_t f = kFirstFoundation; f <= kLastFoundation; ++f) {
    const std::int16_t top = topOf(b, f);
    FoundationClick click{};
    click.topSuit = suitOf(top);
    click.topValue = valueOf(top);
    click.cardSuit = suitOf(card);
    click.cardValue = valueOf(card);
    click.cardBlocked = 0;
    click.cardFace = b.faceUp(card) ? std::int16_t{-1} : std::int16_t{0};
    click.foundationCount = b.PileCount(f);
    click.movedAlready = false;
    if (foundationTakesClicked(click)) return f;
  }
  return 0;
}

bool dropAccepted(const Board& b, std::int16_t first, std::int16_t count, std::int16_t to) {
  const std::int16_t target = topOf(b, to);
  if (isColumn(to)) {
    ColumnDrop drop{};
    drop.destinationCount = b.PileCount(to);
    drop.targetValue = valueOf(target);
    drop.targetColor = colourOf(target);
    drop.targetFaceUp = b.faceUp(target);
    drop.pressedColor = colourOf(first);
    drop.pressedValue = valueOf(first);
    return columnAccepts(drop);
  }
  FoundationDrop drop{};
  drop.targetPosition = b.PileCount(to);
  drop.targetSuit = suitOf(target);
  drop.targetValue = valueOf(target);
  drop.pressedSuit = suitOf(first);
  drop.pressedValue = valueOf(first);
  drop.blockSize = count;
  return foundationAccepts(drop);
}

void addDrops(const Board& b, MoveList& moves, std::int16_t from, std::int16_t position) {
  const std::int16_t first = b.Piles(from, position);
  const auto count = static_cast<std::int16_t>(b.PileCount(from) - position + 1);
  for (std::int16_t to = kFirstColumn; to <= kLastFoundation; ++to) {
    if (to == from || to == kStock || to == kWaste) continue;
    if (dropAccepted(b, first, count, to)) moves.push(Move::block(from, to, count));
  }
}

void applyRecycle(Board& b) {
  b.CurrentCard = slotSymbolOf(kStock);
  const Place stock = b.placeOf(slotSymbolOf(kStock));
  while (b.PileCount(kWaste) != 0) {
    const std::int16_t card = moveTopCard(b, kWaste, kStock);
    const std::int16_t d = stockOffsetOf(b.PileCount(kStock));
    b.setFaceUp(card, false);
    b.setPlace(card,
               {static_cast<std::int16_t>(stock.x + d), static_cast<std::int16_t>(stock.y + d)});
  }
}

// Under automatic turning, a column's face-down top bared by a move turns face up where it lies;
// true when it did.
bool turnBared(Board& b, std::int16_t pile) {
  if (!b.rules.turnAutomatically || !isColumn(pile) || b.PileCount(pile) == 0) return false;
  const std::int16_t top = topOf(b, pile);
  if (b.faceUp(top)) return false;
  b.setFaceUp(top, true);
  return true;
}

// The stock's top cards onto the waste, face up. In draw three the cards the last deal fanned
// are squared back onto the waste's place first, and the new ones fan out to its right.
void applyDeal(Board& b, const Move& move) {
  const Place waste = b.placeOf(slotSymbolOf(kWaste));
  if (b.rules.drawCount > 1) {
    const int shown = std::min<int>(b.PileCount(kWaste), 2);
    for (int k = shown - 1; k >= 0; --k) {
      b.setPlace(b.Piles(kWaste, b.PileCount(kWaste) - k), waste);
    }
  }
  for (std::int16_t k = 0; k < move.count; ++k) {
    const std::int16_t card = moveTopCard(b, kStock, kWaste);
    b.setFaceUp(card, true);
    b.setPlace(card, {static_cast<std::int16_t>(waste.x + kWasteFanStep * k), waste.y});
    if (k == 0) b.CurrentCard = card;
  }
}

void applyBlock(Board& b, const Move& move) {
  const auto start = static_cast<std::int16_t>(b.PileCount(move.from) - move.count + 1);
  const std::int16_t first = b.Piles(move.from, start);
  const Place source = b.placeOf(first);
  const std::int16_t target = topOf(b, move.to);
  Place place = b.placeOf(target);
  // On a column a block lies a step below the card it is put on; a king takes an empty column's
  // place, and a foundation's cards lie on one another.
  if (isColumn(move.to) && valueOf(first) != kKing)
    place.y = static_cast<std::int16_t>(place.y + kBlockStep);

  for (std::int16_t k = 0; k < move.count; ++k) {
    const std::int16_t card = b.Piles(move.from, start + k);
    b.Piles(move.to, b.PileCount(move.to) + 1 + k) = card;
    b.setPlace(card, {place.x, static_cast<std::int16_t>(place.y + kBlockStep * k)});
  }
  b.PileCount(move.from) = static_cast<std::int16_t>(b.PileCount(move.from) - move.count);
  b.PileCount(move.to) = static_cast<std::int16_t>(b.PileCount(move.to) + move.count);

  // The drag that made the move: pressed on the first card, collected, released.
  b.CurrentCard = first;
  b.SourceX = source.x;
  b.SourceY = source.y;
  b.DragCount = move.count;
  b.PickedUp = 0;
  b.Dragging = 0;
  b.DragCards.redim(0, 0);
}

}  // namespace

bool MoveList::contains(const Move& move) const noexcept {
  return std::find(begin(), end(), move) != end();
}

MoveList legalMoves(const Board& b) {
  MoveList moves;
  if (!isDealt(b)) return moves;

  for (std::int16_t c = kFirstColumn; c <= kLastColumn; ++c) {
    if (b.PileCount(c) > 0 && !b.faceUp(topOf(b, c))) moves.push(Move::turn(c));
  }
  if (b.PileCount(kStock) > 0) {
    moves.push(Move::deal(std::min(b.rules.drawCount, b.PileCount(kStock))));
  } else if (b.PileCount(kWaste) > 0 && mayRecycle(b.rules, b.recycles)) {
    moves.push(Move::recycle(b.PileCount(kWaste)));
  }
  for (std::int16_t p = kFirstColumn; p <= kLastFoundation; ++p) {
    if (p == kStock || b.PileCount(p) == 0 || !b.faceUp(topOf(b, p))) continue;
    const std::int16_t f = foundationForClick(b, topOf(b, p));
    if (f != 0) moves.push(Move::toFoundation(p, f));
  }
  for (std::int16_t p = kFirstColumn; p <= kLastFoundation; ++p) {
    if (p == kStock || b.PileCount(p) == 0) continue;
    if (isColumn(p)) {
      // Any face-up card of a column can be picked up, with every card above it.
      for (std::int16_t n = 1; n <= b.PileCount(p); ++n) {
        if (b.faceUp(b.Piles(p, n))) addDrops(b, moves, p, n);
      }
    } else {
      addDrops(b, moves, p, b.PileCount(p));  // the waste's or a foundation's top
    }
  }
  return moves;
}

void apply(Board& b, const Move& move) {
  bool turned = false;
  switch (move.kind) {
    case MoveKind::Turn: {
      const std::int16_t card = topOf(b, move.from);
      b.setFaceUp(card, true);
      b.CurrentCard = card;
      turned = true;
      break;
    }
    case MoveKind::Deal:
      applyDeal(b, move);
      break;
    case MoveKind::Recycle:
      applyRecycle(b);
      break;
    case MoveKind::Block:
      applyBlock(b, move);
      turned = turnBared(b, move.from);
      break;
    case MoveKind::ToFoundation: {
      const std::int16_t card = moveTopCard(b, move.from, move.to);
      b.setPlace(card, b.placeOf(slotSymbolOf(move.to)));
      b.CurrentCard = card;
      turned = turnBared(b, move.from);
      break;
    }
  }
  countMove(b, move, turned);
}

}  // namespace kestrance::game
