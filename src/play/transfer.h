// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"

namespace kestrance::play {

// What becomes of the cards a single-card transfer touches, besides the move itself.
enum class Transfer : std::uint8_t {
  ToFoundation,  // the uncovered card is unblocked too: a block may have been dropped on it
  ToWaste,       // the moved card turns face up: it comes face down from the stock
};

// Moves the top card of source onto destination and deals it where the slot symbol of landing (the
// destination as the gesture found it) lies: the destination's old top is disabled, the source's
// new top enabled, and the card is taken off the table and dealt again in its new place. The
// double-click's move to a foundation and the press's deal to the waste.
// xOffset moves the card that many pixels right of the slot symbol (draw three's fan).
void transferTop(board::Apartment& a, std::int32_t hdc, std::int16_t source,
                 std::int16_t destination, std::int16_t landing, Transfer kind,
                 std::int16_t xOffset = 0);

}  // namespace kestrance::play
