// SPDX-License-Identifier: MIT
#include "board/move_observers.h"

#include <algorithm>

namespace kestrance::board {

void MoveObservers::add(game::MoveObserver* observer) {
  if (observer == nullptr || holds(observer)) return;
  list_.push_back(observer);
}

void MoveObservers::remove(game::MoveObserver* observer) noexcept {
  const auto at = std::find(list_.begin(), list_.end(), observer);
  if (at == list_.end() || observer == nullptr) return;
  // While a move is being told the list keeps its length, so that no observer is skipped.
  if (telling_ > 0) {
    *at = nullptr;
  } else {
    list_.erase(at);
  }
}

bool MoveObservers::holds(const game::MoveObserver* observer) const noexcept {
  return std::find(list_.begin(), list_.end(), observer) != list_.end();
}

void MoveObservers::tell(const game::Board& board, const game::Move& move) noexcept {
  each([&](game::MoveObserver& observer) { observer.moved(board, move); });
}

void MoveObservers::tellWon(const game::Board& board) noexcept {
  each([&](game::MoveObserver& observer) { observer.won(board); });
}

}  // namespace kestrance::board
