// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "kestrance/game/contract.h"

// The table's geometry, in pixels of the host's client area, computed once per deal from the
// width of the whole screen. Every later move reads places back from the card engine. Public, so
// that a tool can check where the deal put the piles.
namespace kestrance::game {

inline constexpr float kTwipsPerPixel = 15.0f;
inline constexpr float kCardWidth = kCardPixelWidth;
inline constexpr std::int16_t kColumnTop = 121;  // y of a column's slot symbol and first card
inline constexpr std::int16_t kColumnStep = 5;   // y step between the cards a column is dealt
inline constexpr std::int16_t kTopRowY = 10;     // y of the waste and the foundations
inline constexpr std::int16_t kStockSymbolY = 8;

// The gap between columns: what is left of the screen after seven card widths, in eight parts.
// A screen narrower than seven cards gives a negative gap; the layout is used as it comes.
constexpr float gapFor(float screenWidthTwips) noexcept {
  return (screenWidthTwips / kTwipsPerPixel - 7.0f * kCardWidth) / 8.0f;
}

// Left edge of column k (1 to 7): one gap before each column and a card width for each before it.
constexpr float columnX(std::int16_t k, float gap) noexcept {
  return static_cast<float>(kCardPixelWidth * (k - 1)) + static_cast<float>(k) * gap;
}

}  // namespace kestrance::game
