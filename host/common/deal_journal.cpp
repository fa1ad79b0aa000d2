// SPDX-License-Identifier: MIT
#include "common/deal_journal.h"

#include <utility>

namespace kestrance::hostkit {

void DealJournal::startFromBoard(std::optional<int> number) {
  const auto& deck = session_.board().Deck;
  for (std::size_t i = 0; i < deck_.size(); ++i) {
    deck_[i] = deck(static_cast<std::int32_t>(i + 1));
  }
  number_ = number;
  rules_ = session_.board().rules;
  moves_.clear();
  undone_.clear();
}

automation::Status DealJournal::replayJournal(std::int32_t hdc) {
  // The replay tells the observers of every move again; the journal already holds them.
  recording_ = Recording::Replay;
  const automation::Status status = session_.replay(hdc, deck_, rules_, moves_);
  recording_ = Recording::PlayersMove;
  return status;
}

automation::Status DealJournal::undo(std::int32_t hdc) {
  if (moves_.empty()) return automation::kSuccess;
  undone_.push_back(moves_.back());
  moves_.pop_back();
  return replayJournal(hdc);
}

automation::Status DealJournal::redo(std::int32_t hdc) {
  if (undone_.empty()) return automation::kSuccess;
  const game::Move move = undone_.back();
  undone_.pop_back();
  recording_ = Recording::Redo;
  const automation::Status status = session_.perform(hdc, move);
  recording_ = Recording::PlayersMove;
  return status;
}

automation::Status DealJournal::restart(std::int32_t hdc) {
  // The moves go onto the redo list latest first, so redo makes them again in their order.
  undone_.insert(undone_.end(), moves_.rbegin(), moves_.rend());
  moves_.clear();
  return replayJournal(hdc);
}

automation::Status DealJournal::restore(std::int32_t hdc, std::optional<int> number,
                                        const game::DeckOrder& deck, std::vector<game::Move> moves,
                                        std::vector<game::Move> undone, const game::Rules& rules) {
  deck_ = deck;
  number_ = number;
  rules_ = rules;
  moves_ = std::move(moves);
  undone_ = std::move(undone);
  return replayJournal(hdc);
}

void DealJournal::moved(const game::Board& /*board*/, const game::Move& move) noexcept {
  try {
    switch (recording_) {
      case Recording::Replay:
        return;
      case Recording::PlayersMove:
        undone_.clear();
        [[fallthrough]];
      case Recording::Redo:
        moves_.push_back(move);
        if (listener_) listener_();
        return;
    }
  } catch (...) {
    // Out of memory for one more move: the journal stops short and undo replays less.
  }
}

}  // namespace kestrance::hostkit
