// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "kestrance/game/deal_order.h"
#include "kestrance/game/move.h"
#include "kestrance/game/session.h"

namespace kestrance::hostkit {

// Undo and redo on the session API: a game is the deck it was dealt from and the moves made since,
// as the session reports them to its observers, gestures' and replays' alike. Undo deals the deck
// again and replays every move but the last; redo performs the move undone last. A move of the
// player's own clears what could be redone.
class DealJournal final : public game::MoveObserver {
 public:
  explicit DealJournal(game::Session& session) : session_(session) { session_.addObserver(this); }
  ~DealJournal() override { session_.removeObserver(this); }
  DealJournal(const DealJournal&) = delete;
  DealJournal& operator=(const DealJournal&) = delete;

  // A new game from the deck the board holds now, just dealt, under the rules it was dealt
  // under; number is its deal number when it has one.
  void startFromBoard(std::optional<int> number = std::nullopt);

  [[nodiscard]] bool canUndo() const noexcept { return !moves_.empty(); }
  [[nodiscard]] bool canRedo() const noexcept { return !undone_.empty(); }
  // All return the status of the session's calls (0 when there was nothing to do).
  automation::Status undo(std::int32_t hdc);
  automation::Status redo(std::int32_t hdc);
  // Back to the deal, the same deck from the start; every move made can be redone.
  automation::Status restart(std::int32_t hdc);
  // Replays a game kept earlier (its moves checked legal by the caller under its rules) and
  // takes its history.
  automation::Status restore(std::int32_t hdc, std::optional<int> number,
                             const game::DeckOrder& deck, std::vector<game::Move> moves,
                             std::vector<game::Move> undone, const game::Rules& rules);

  [[nodiscard]] const game::DeckOrder& deck() const noexcept { return deck_; }
  [[nodiscard]] std::optional<int> dealNumber() const noexcept { return number_; }
  // The rules the game is played under; undo, restart and redo replay it under them.
  [[nodiscard]] const game::Rules& rules() const noexcept { return rules_; }
  // The moves that made the table, first to last.
  [[nodiscard]] std::span<const game::Move> moves() const noexcept { return moves_; }
  // The moves that redo makes, the next one last.
  [[nodiscard]] std::span<const game::Move> undone() const noexcept { return undone_; }

  void moved(const game::Board& board, const game::Move& move) noexcept override;
  // Called after each move the journal takes (a gesture's, perform's or redo's), not during the
  // replays of undo, restart and restore; a host updates its status and looks for a win there.
  // It must not throw.
  void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  enum class Recording { PlayersMove, Replay, Redo };
  automation::Status replayJournal(std::int32_t hdc);

  game::Session& session_;
  game::DeckOrder deck_{};
  std::optional<int> number_;
  game::Rules rules_;
  std::vector<game::Move> moves_;
  std::vector<game::Move> undone_;
  Recording recording_ = Recording::PlayersMove;
  std::function<void()> listener_;
};

}  // namespace kestrance::hostkit
