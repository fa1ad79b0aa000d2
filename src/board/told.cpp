// SPDX-License-Identifier: MIT
#include "board/told.h"

#include <algorithm>
#include <cmath>

#include "kestrance/automation/conversions.h"

namespace kestrance::board {

namespace {

using automation::Value;

// A coordinate as the engine keeps it: rounded to a whole pixel as a late-bound call converts a
// number to a 16-bit integer. Recording never fails: a value no engine could take records 0.
std::int16_t wholePixel(double v) noexcept {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}
std::int16_t wholePixel(const Value& v) noexcept {
  try {
    return wholePixel(automation::toDouble(v));
  } catch (...) {
    return 0;
  }
}

void toArgument(const decltype(game::Board::DragCards)& cards, automation::Int16Array& argument) {
  if (!cards.hasStorage()) {
    argument.erase();
    return;
  }
  argument.redim(cards.lowerBound(), cards.upperBound());
  std::copy(cards.entries().begin(), cards.entries().end(), argument.entries().begin());
}

void fromArgument(const automation::Int16Array& argument, decltype(game::Board::DragCards)& cards) {
  if (!argument.hasStorage()) {
    cards.erase();
    return;
  }
  cards.redim(argument.lowerBound(), argument.upperBound());
  std::copy(argument.entries().begin(), argument.entries().end(), cards.entries().begin());
}

// Runs a call that takes DragCards by reference and brings back what the engine left in it.
template <class Call>
auto withBlockArgument(Apartment& a, Call&& call) {
  toArgument(a.board.DragCards, a.blockArgument);
  try {
    if constexpr (std::is_void_v<decltype(call(a.blockArgument))>) {
      call(a.blockArgument);
      fromArgument(a.blockArgument, a.board.DragCards);
    } else {
      auto result = call(a.blockArgument);
      fromArgument(a.blockArgument, a.board.DragCards);
      return result;
    }
  } catch (...) {
    try {
      fromArgument(a.blockArgument, a.board.DragCards);
    } catch (...) {
      // The engine left an array wider than the board keeps; the engine's own error stands.
    }
    throw;
  }
}

}  // namespace

void dealSymbol(Apartment& a, std::int32_t hdc, std::int16_t id, std::int16_t picture, float x,
                std::int16_t y) {
  a.CardEngine.DealSymbol(hdc, id, picture, x, y);
  a.board.setPlace(id, {wholePixel(x), y});
}

void dealCard(Apartment& a, std::int32_t hdc, std::int16_t id, float x, std::int16_t y) {
  a.CardEngine.DealCard(hdc, id, x, y);
  a.board.setPlace(id, {wholePixel(x), y});
}

void dealCard(Apartment& a, std::int32_t hdc, std::int16_t id, const Value& x, const Value& y) {
  a.CardEngine.DealCard(hdc, id, x, y);
  a.board.setPlace(id, {wholePixel(x), wholePixel(y)});
}

void setCardStatus(Apartment& a, std::int16_t id, bool faceUp) {
  a.CardEngine.SetCardStatus(id, faceUp);
  a.board.setFaceUp(id, faceUp);
}

void blockDrag(Apartment& a, std::int32_t hdc, float& X, float& Y) {
  withBlockArgument(a, [&](automation::Int16Array& cards) {
    a.CardEngine.BlockDrag(hdc, cards, a.board.DragCount, X, Y);
  });
}

std::int16_t endBlockDrag(Apartment& a, std::int32_t hdc, float& X, float& Y) {
  return withBlockArgument(a, [&](automation::Int16Array& cards) {
    return a.CardEngine.EndBlockDrag(hdc, cards, a.board.DragCount, X, Y);
  });
}

void returnBlockDrag(Apartment& a, std::int32_t hdc, std::int16_t x, std::int16_t y) {
  withBlockArgument(a, [&](automation::Int16Array& cards) {
    a.CardEngine.ReturnBlockDrag(hdc, cards, a.board.DragCount, x, y);
  });
  game::Board& b = a.board;
  for (std::int32_t k = 0; k < b.DragCount && k < static_cast<std::int32_t>(b.DragCards.size());
       ++k) {
    const std::int32_t index = b.DragCards.lowerBound() + k;
    const std::int32_t cardY = y + game::kBlockStep * k;
    b.setPlace(b.DragCards(index), {x, wholePixel(static_cast<double>(cardY))});
  }
}

}  // namespace kestrance::board
