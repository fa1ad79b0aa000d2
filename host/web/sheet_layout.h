// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "kestrance/cards/card_ids.h"

// Where each picture of our card engine lies in the web page's sprite sheets. The native tool
// that draws the sheets and the page's renderer in the WebAssembly module both read it.
namespace kestrance::web {

// Pictures lie left to right, top to bottom, in cells of a card's box at the sheet's scale.
inline constexpr int kSheetColumns = 8;
inline constexpr int kBackPicture = cards::kLastCard;  // after the 52 faces
inline constexpr int kPictureCount = kBackPicture + 4;

// The sheets drawn, by device pixels per table pixel. The page picks its zoom so that the table is
// drawn at one of them (the largest that fits), so every picture lands pixel for pixel.
inline constexpr std::array<double, 13> kSheetScales{0.5,  0.75, 1.0,  1.25, 1.5, 1.75, 2.0,
                                                     2.25, 2.5,  2.75, 3.0,  3.5, 4.0};

constexpr int facePicture(cards::CardId card) noexcept { return card - cards::kFirstCard; }

constexpr int symbolPicture(cards::SymbolPicture picture) noexcept {
  switch (picture) {
    case cards::SymbolPicture::EmptyColumn:
      return kBackPicture + 1;
    case cards::SymbolPicture::EmptyPile:
      return kBackPicture + 2;
    case cards::SymbolPicture::Recycle:
      break;
  }
  return kBackPicture + 3;
}

}  // namespace kestrance::web
