// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "kestrance/game/move.h"

namespace kestrance::board {

// Whoever is told of one thread's moves, in the order they were added: the hosts' journal, the
// desktop's solver actions, a test's log, each on its own. An observer may add or remove observers
// (itself too) while it is being told: one removed hears nothing more, one added hears from the
// next move on.
class MoveObservers {
 public:
  // Adding an observer already there does nothing. May raise std::bad_alloc.
  void add(game::MoveObserver* observer);
  void remove(game::MoveObserver* observer) noexcept;
  [[nodiscard]] bool holds(const game::MoveObserver* observer) const noexcept;

  // Tells each observer of the move, once the board holds it.
  void tell(const game::Board& board, const game::Move& move) noexcept;
  // Tells each observer of the win, once the engine's winning display has begun.
  void tellWon(const game::Board& board) noexcept;

 private:
  template <class Tell>
  void each(Tell tell) noexcept {
    ++telling_;
    const std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (game::MoveObserver* observer = list_[i]) tell(*observer);
    }
    if (--telling_ == 0) std::erase(list_, nullptr);
  }

  std::vector<game::MoveObserver*> list_;  // a removed one is null until no telling is under way
  int telling_ = 0;
};

}  // namespace kestrance::board
