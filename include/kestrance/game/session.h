// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kestrance/automation/status.h"
#include "kestrance/game/board.h"
#include "kestrance/game/deal_order.h"
#include "kestrance/game/game_rules.h"
#include "kestrance/game/move.h"

namespace kestrance::game {

using automation::Status;

// The game for a C++ host that wants more than the nine methods of GamePlay: the board as a
// value, the legal moves, a move made by name rather than by pointer, a deal of a given deck order,
// and observers of every move. It works on the same board and card engine as the GamePlay
// objects of the calling thread (each thread has its own), so GamePlay and a Session can be mixed
// freely: InitializeGame through GamePlay, then deal, perform and gestures in any order.
//
// Everything built on moves (undo as a replay of the journal from the dealt deck, hints, a
// solver, save and resume, statistics) needs nothing more: a game is its deck order and the list
// of moves the observer saw, and replay() makes the same board and the same table from them.
//
// Calls that touch the engine return a status as GamePlay's methods do: 0, or 0x800A0000 | the
// error number, with automation::lastError() holding the number and text.
class Session {
 public:
  Session() = default;
  // Removes the observers this session added.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The calling thread's board as the game holds it; it changes with every call that moves a card.
  [[nodiscard]] const Board& board() const noexcept;
  // The moves the gestures can make from the board as it stands.
  [[nodiscard]] MoveList legalMoves() const;

  // The rules every later deal on this thread lays its game out under, mnuDeal_Click's included;
  // the default rules until chosen. A rule set no player can choose (isPlayable) raises 5. The
  // game on the table keeps its own rules (board().rules).
  Status setRules(const Rules& rules);
  [[nodiscard]] const Rules& rules() const noexcept;

  // Deals the deck in the given order, as mnuDeal_Click deals after its shuffle, without
  // shuffling: the same engine calls, less the shuffle's clock. The deck must hold every card 1
  // to 52 once (else error 5), and InitializeGame must have run. A gesture under way ends first.
  // The game is played under rules(), or under the rules given.
  Status deal(std::int32_t hdc, const DeckOrder& deck);
  Status deal(std::int32_t hdc, const DeckOrder& deck, const Rules& rules);

  // Makes a move as the gesture that makes it would, through the same code, so the engine hears
  // the same calls and the table shows the move: the pointer's part (finding the card under it,
  // dragging) is all that is left out. A gesture under way ends first. A move that is not one of
  // legalMoves() raises 5 and changes nothing. The observers are told, as for a gesture.
  Status perform(std::int32_t hdc, const Move& move);

  // Deals the deck and performs the moves in order: the board and the table a game had after
  // those moves, made again. Stops at the first failure.
  Status replay(std::int32_t hdc, const DeckOrder& deck, std::span<const Move> moves);
  Status replay(std::int32_t hdc, const DeckOrder& deck, const Rules& rules,
                std::span<const Move> moves);

  // Tells observer of every move on this thread from now on, the gestures', perform's and
  // replay's, after the observers added before it; adding one twice tells it once. It hears until
  // it is removed, or until the session that added it goes, and must outlive that. May raise
  // std::bad_alloc.
  void addObserver(MoveObserver* observer);
  void removeObserver(MoveObserver* observer) noexcept;
  // True while replay() makes its moves on this thread, so that an observer can tell a game made
  // again (an undo, a restart, a resume) from moves being made.
  [[nodiscard]] bool replaying() const noexcept;

  // Puts the calling thread's game back as it is when the component is loaded: a fresh board,
  // no arrays, no card engine. For a host that runs one game after another in one
  // process and wants each to start as the first did (the headless host, test runners).
  static void unload() noexcept;

 private:
  std::vector<MoveObserver*> added_;
};

}  // namespace kestrance::game
