// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "kestrance/game/board.h"

namespace kestrance::game {

// What a gesture can do to the table, as a value.
enum class MoveKind : std::uint8_t {
  Turn,          // turns the face-down top card of column `from` face up
  Deal,          // deals the stock's top card (count cards in draw three) face up onto the waste
  Recycle,       // turns the whole waste (count cards) back into the stock, face down
  Block,         // a drop: the top count cards of `from` onto column or foundation `to`
  ToFoundation,  // a double-click: the top card of `from` onto foundation `to`
};

struct Move {
  MoveKind kind = MoveKind::Turn;
  std::int16_t from = 0;
  std::int16_t to = 0;
  std::int16_t count = 0;

  static constexpr Move turn(std::int16_t column) noexcept {
    return {MoveKind::Turn, column, column, 1};
  }
  static constexpr Move deal(std::int16_t cards = 1) noexcept {
    return {MoveKind::Deal, kStock, kWaste, cards};
  }
  static constexpr Move recycle(std::int16_t cards) noexcept {
    return {MoveKind::Recycle, kWaste, kStock, cards};
  }
  static constexpr Move block(std::int16_t from, std::int16_t to, std::int16_t count) noexcept {
    return {MoveKind::Block, from, to, count};
  }
  static constexpr Move toFoundation(std::int16_t from, std::int16_t to) noexcept {
    return {MoveKind::ToFoundation, from, to, 1};
  }

  friend bool operator==(const Move&, const Move&) = default;
};

// The most moves a position can have: 7 turns, a deal or a recycle, a double-click for each of 12
// piles, a drop on a foundation for each pile's top (an ace onto each of 4 empty ones), and a drop
// on a column for each card a block can start from: onto the two cards one higher of the other
// colour, or a king onto any of 7 empty columns (48 other cards, 4 kings).
inline constexpr std::size_t kMostMoves = 7 + 1 + 12 + 12 * 4 + 48 * 2 + 4 * 7;

// The moves of one position, in fixed storage.
class MoveList {
 public:
  static constexpr std::size_t kCapacity = 512;
  static_assert(kCapacity >= kMostMoves, "a position's moves must fit");

  // Raises std::length_error past kCapacity, which no position reaches: a list that long is a
  // fault of the code that fills it, and must not lose a move unseen.
  void push(const Move& move) {
    if (size_ == kCapacity) throw std::length_error("more moves than a position can have");
    moves_[size_++] = move;
  }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] const Move& operator[](std::size_t i) const noexcept { return moves_[i]; }
  [[nodiscard]] const Move* begin() const noexcept { return moves_.data(); }
  [[nodiscard]] const Move* end() const noexcept { return moves_.data() + size_; }
  [[nodiscard]] bool contains(const Move& move) const noexcept;

 private:
  std::array<Move, kCapacity> moves_{};
  std::size_t size_ = 0;
};

// Every move the gestures can make from this position under the rules the board was dealt under
// (board.rules), in a fixed order: turns, the stock (deal or recycle), double-clicks, then drops
// by source, start and target. A position before the first deal has none.
MoveList legalMoves(const Board& board);

// Does to the board exactly what the gesture that makes the move does under board.rules, the
// engine aside: the piles, faces and places, the gesture record as the gesture leaves it (a press
// names the card it pressed in CurrentCard; a drop also ends the drag), the automatic turn of a
// bared card, the passes and the score. It checks nothing: the move must be one of
// legalMoves(board).
void apply(Board& board, const Move& move);

// Told of every move the gestures make, once the board holds it, and of the win.
class MoveObserver {
 public:
  virtual ~MoveObserver() = default;
  // Must not throw: the gesture has already made the move.
  virtual void moved(const Board& board, const Move& move) noexcept = 0;
  // After the move that put the last card home, once the game has started the engine's winning
  // display: the host animates it from here, asking the engine nothing. Must not throw.
  virtual void won(const Board& /*board*/) noexcept {}
};

}  // namespace kestrance::game
