// SPDX-License-Identifier: MIT
#pragma once

#include "board/move_observers.h"
#include "engine/card_engine.h"
#include "kestrance/automation/array.h"
#include "kestrance/game/board.h"
#include "kestrance/game/move.h"

namespace kestrance::board {

// What the game keeps for one thread. The class is registered with the apartment threading
// model, so, as module-level data of such a server, each thread (apartment) has its own board and
// card engine: two GamePlay objects on two threads play two games, each on its own engine, with
// nothing shared between them but the host's services. Objects on one thread share one board.
struct Apartment {
  game::Board board;
  engine::CardEngine CardEngine;
  // DragCards as the engine receives it: an automation array by reference, kept here so that its
  // storage is made once per thread and the board stays a plain value.
  automation::Int16Array blockArgument;
  // The rules every later deal on this thread lays its game out under (the session's choice);
  // the board keeps the rules of the game on the table.
  game::Rules rules;
  // Told of every move the gestures make; none by default.
  MoveObservers observers;
  // Set while Session::replay makes a game's moves again.
  bool replaying = false;
  // How many moves this thread's gestures have made, and the latest.
  std::uint64_t movesMade = 0;
  game::Move lastMove;
};

// This thread's apartment.
Apartment& apartment() noexcept;

// Puts this thread's board and engine back as they are when the component is loaded: a fresh
// board, no arrays, no engine.
void unload();

}  // namespace kestrance::board
