// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"
#include "kestrance/automation/value.h"

// The card engine calls that give an id its place or its face, each recorded on the board once
// the engine has taken it, so the board knows the table without asking the engine. The drag block
// calls pass DragCards to the engine as the automation array it expects, by reference: what the
// engine leaves in it comes back to the board, also when the call fails.
namespace kestrance::board {

void dealSymbol(Apartment& a, std::int32_t hdc, std::int16_t id, std::int16_t picture, float x,
                std::int16_t y);
void dealCard(Apartment& a, std::int32_t hdc, std::int16_t id, float x, std::int16_t y);
void dealCard(Apartment& a, std::int32_t hdc, std::int16_t id, const automation::Value& x,
              const automation::Value& y);
void setCardStatus(Apartment& a, std::int16_t id, bool faceUp);

void blockDrag(Apartment& a, std::int32_t hdc, float& X, float& Y);
std::int16_t endBlockDrag(Apartment& a, std::int32_t hdc, float& X, float& Y);
// Lays the block from (x, y) down, each card a block step below the one before, as the engine
// lays a block.
void returnBlockDrag(Apartment& a, std::int32_t hdc, std::int16_t x, std::int16_t y);

}  // namespace kestrance::board
