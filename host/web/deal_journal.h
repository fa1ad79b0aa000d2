#pragma once

#include <cstdint>
#include <vector>

#include "kestrance/game/deal_order.h"
#include "kestrance/game/move.h"
#include "kestrance/game/session.h"

namespace kestrance::web {

// Undo and redo on the session API: a game is the deck it was dealt from and the moves made since,
// as the session's observer reports them, gestures' and replays' alike. Undo deals the deck
// again and replays every move but the last; redo performs the move undone last. A move of the
// player's own clears what could be redone.
class DealJournal final : public game::MoveObserver {
 public:
  explicit DealJournal(game::Session& session) : session_(session) { session_.observe(this); }
  ~DealJournal() override { session_.observe(nullptr); }
  DealJournal(const DealJournal&) = delete;
  DealJournal& operator=(const DealJournal&) = delete;

  // A new game from the deck the board holds now, just dealt.
  void startFromBoard();

  [[nodiscard]] bool canUndo() const noexcept { return !moves_.empty(); }
  [[nodiscard]] bool canRedo() const noexcept { return !undone_.empty(); }
  // Both return the status of the session's calls (0 when there was nothing to do).
  automation::Status undo(std::int32_t hdc);
  automation::Status redo(std::int32_t hdc);

  void moved(const game::Board& board, const game::Move& move) noexcept override;

 private:
  enum class Recording { PlayersMove, Replay, Redo };

  game::Session& session_;
  game::DeckOrder deck_{};
  std::vector<game::Move> moves_;
  std::vector<game::Move> undone_;
  Recording recording_ = Recording::PlayersMove;
};

}  // namespace kestrance::web
