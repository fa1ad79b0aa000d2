// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "kestrance/cards/card_ids.h"
#include "kestrance/cards/geometry.h"

namespace kestrance::windows {

// The pictures of the card engine in GDI, each in the card's own 71 x 96 pixels at a place.
inline constexpr COLORREF kFeltColour = RGB(0, 112, 48);

void paintFelt(HDC dc, const RECT& area);
void paintCardFace(HDC dc, cards::CardId id, cards::Point place);
void paintCardBack(HDC dc, cards::Point place);
void paintSymbol(HDC dc, cards::SymbolPicture picture, cards::Point place);

}  // namespace kestrance::windows
