// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"

// What the mouse does under the rules, on one apartment's board and engine. Each raises a runtime
// error on failure and leaves what it changed before; a move the rules refuse is no error. Every
// move made is told to the apartment's observers.
namespace kestrance::play {

// A press: deals from the stock, recycles the waste, turns a face-down card or picks a card up.
void press(board::Apartment& a, std::int32_t hdc, float& X, float& Y);
// A move: while a card is picked up, collects the block at the first move and has it drawn.
void drag(board::Apartment& a, std::int32_t hdc, float& X, float& Y);
// A release: drops the dragged block where the rules allow, or sends it back; ends the gesture.
void drop(board::Apartment& a, std::int32_t hdc, float& X, float& Y);
// A double-click: sends the last pressed card to the first foundation that takes it.
void doubleClick(board::Apartment& a, std::int32_t hdc);

}  // namespace kestrance::play
