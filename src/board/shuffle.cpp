// SPDX-License-Identifier: MIT
#include "board/new_game.h"
#include "kestrance/game/deal_order.h"
#include "kestrance/platform/host_services.h"

namespace kestrance::board {

void Shuffle(game::Board& board, std::int16_t nDeckSize) {
  // The host services supply the clock, so the host determines the seed; the deck is permuted in
  // place.
  game::shuffleDeck(board.Deck, nDeckSize, platform::hostServices()->secondsSinceMidnight());
}

}  // namespace kestrance::board
