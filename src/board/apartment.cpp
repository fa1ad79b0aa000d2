// SPDX-License-Identifier: MIT
#include "board/apartment.h"

namespace kestrance::board {

Apartment& apartment() noexcept {
  thread_local Apartment data;
  return data;
}

// Observers, blockArgument, the replaying flag and the move record keep their values; other
// threads are not touched.
void unload() {
  Apartment& a = apartment();
  a.board = game::Board{};
  a.rules = game::Rules{};
  a.CardEngine = engine::CardEngine();
}

}  // namespace kestrance::board
