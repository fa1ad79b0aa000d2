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

// The sheets drawn, by device pixels per table pixel; the page takes the one that suits its
// screen and scales it when none matches exactly.
inline constexpr std::array<double, 3> kSheetScales{1.0, 2.0, 3.0};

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
