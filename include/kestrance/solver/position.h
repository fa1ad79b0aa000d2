// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrance/game/contract.h"

// A position of the game with every card known, and the player's moves on it, as the solver
// reads and answers them. Piles carry the game's numbers: 1 to 7 the columns, 8 the stock, 9 the
// waste, 10 to 13 the foundations. Cards are our ids 1 to 52: suit (id - 1) / 13, value
// (id - 1) % 13 + 1, suits 0 and 3 black, 1 and 2 red.
namespace kestrance::solver {

using Card = std::int16_t;

inline constexpr int kColumnCount = game::kColumnTotal;
inline constexpr int kStockPile = game::kStock;
inline constexpr int kWastePile = game::kWaste;
inline constexpr int kFirstFoundationPile = game::kFirstFoundation;
inline constexpr int kFoundationCount = game::kFoundationTotal;

constexpr int suitOf(Card card) { return game::cardSuit(card); }
constexpr int valueOf(Card card) { return game::cardValue(card); }
constexpr bool isRed(Card card) { return game::cardColour(card) == game::Colour::Red; }

struct Position {
  // Each column bottom card first; its first faceDown[k] cards lie face down.
  std::array<std::vector<Card>, kColumnCount> columns;
  std::array<int, kColumnCount> faceDown{};
  std::vector<Card> stock;  // bottom first: back() is dealt next
  std::vector<Card> waste;  // bottom first: back() is the top
  std::array<std::vector<Card>, kFoundationCount> foundations;  // piles 10 to 13, ace first

  friend bool operator==(const Position&, const Position&) = default;
};

enum class StepKind : std::uint8_t {
  Draw,     // a press on the stock: its top card goes face up onto the waste
  Recycle,  // a press on the empty stock: the waste goes back, the order restored
  Turn,     // a press on a column's face-down top card
  Move,     // a card, with every card above it, goes from one pile to another
};

struct Step {
  StepKind kind = StepKind::Draw;
  int from = 0;      // Turn, Move: the pile
  int position = 0;  // Turn, Move: the card's position in that pile, 1 for the bottom
  int to = 0;        // Move: the destination pile
  Card card = 0;     // Turn, Move: the card turned or the first card moved

  friend bool operator==(const Step&, const Step&) = default;
};

// Why the position is not one the game can hold (a card missing or twice, a face-up column
// that is not a descending run of alternating colours, a foundation out of order), or nothing.
std::optional<std::string> validate(const Position& position);

// Plays the step if the rules allow it and returns whether they did.
bool applyStep(Position& position, const Step& step);

bool isWon(const Position& position);

// The steps a player may take in the position, in no particular order (no step that leaves
// the position as it was, such as recycling an empty waste).
std::vector<Step> legalSteps(const Position& position);

}  // namespace kestrance::solver
