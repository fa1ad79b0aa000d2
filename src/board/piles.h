#pragma once

#include <cstdint>

// Pile numbers, slot symbols and symbol pictures of the table.
namespace kestrance::board {

inline constexpr std::int16_t kFirstColumn = 1;
inline constexpr std::int16_t kLastColumn = 7;
inline constexpr std::int16_t kStock = 8;
inline constexpr std::int16_t kWaste = 9;
inline constexpr std::int16_t kFirstFoundation = 10;
inline constexpr std::int16_t kLastFoundation = 13;
inline constexpr std::int16_t kPileTotal = 13;
inline constexpr std::int16_t kDeckSize = 52;
inline constexpr std::int16_t kCardsPerSuit = 13;

// Every pile has a slot symbol with the id 113 + pile: it marks the pile's place and counts as
// the top of an empty pile.
constexpr std::int16_t slotSymbolOf(std::int16_t pile) noexcept {
  return static_cast<std::int16_t>(113 + pile);
}

constexpr bool isColumn(std::int16_t pile) noexcept {
  return pile >= kFirstColumn && pile <= kLastColumn;
}
constexpr bool isFoundation(std::int16_t pile) noexcept {
  return pile >= kFirstFoundation && pile <= kLastFoundation;
}

// The pictures the card engine draws for slot symbols.
inline constexpr std::int16_t kColumnPicture = 0;
inline constexpr std::int16_t kEmptyPilePicture = 1;  // the waste and the foundations
inline constexpr std::int16_t kStockPicture = 3;

}  // namespace kestrance::board
