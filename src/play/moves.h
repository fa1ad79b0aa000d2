// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board/apartment.h"
#include "board/gesture.h"
#include "kestrance/game/scoring.h"

// The moves themselves, each on the card the gesture record names (CurrentCard, and for a block
// DragCards): the gestures run them after finding that card under the pointer, and the session
// runs the very same code after naming the card itself. Each tells the observers of the move it
// made. Each lives beside the gesture that makes it: the press's four in press.cpp, the block's
// collection in drag.cpp, its placing in drop.cpp, the move home in double_click.cpp.
namespace kestrance::play {

// Turns the face-down card CurrentCard of the column face up where it lies.
void turnCurrent(board::Apartment& a, std::int32_t hdc, std::int16_t column);
// Under automatic turning, turns the face-down top of a column that a move has just bared, where
// it lies, leaving CurrentCard alone; true when it turned one. Under the default rules it asks
// the engine nothing.
bool turnBaredTop(board::Apartment& a, std::int32_t hdc, std::int16_t pile);
// Deals the stock's top card, CurrentCard, face up onto the waste; in draw three, that card and
// the two below it (or what is left), fanned.
void dealCurrentToWaste(board::Apartment& a, std::int32_t hdc);
// Turns the whole waste back into the stock, face down.
void recycleWaste(board::Apartment& a, std::int32_t hdc);

// Picks CurrentCard up: notes where it lies and raises the PickedUp flag.
void pickUpCurrent(board::Apartment& a);
// Collects the block to drag: CurrentCard and every card above it, into DragCards. Returns false,
// with the gesture ended, when the board does not hold CurrentCard where the engine has it.
bool collectBlock(board::Apartment& a);
// Puts the collected block on the pile whose top (or slot symbol) target is, where the rules
// allow. Returns false, with nothing moved, when they refuse or target tops no column or
// foundation.
bool placeBlock(board::Apartment& a, std::int32_t hdc, std::int16_t target);

// Sends CurrentCard to the first foundation that takes it, if any.
void sendCurrentToFoundation(board::Apartment& a, std::int32_t hdc);

// Ends the gesture after body, also when body fails: a block left in hand would be dragged by
// every later move with no button held.
template <class Body>
void endingGesture(board::Apartment& a, Body&& body) {
  try {
    body();
  } catch (...) {
    board::clearGesture(a.board);
    throw;
  }
  board::clearGesture(a.board);
}

// Puts the collected block on the pile target tops where the rules allow, or lays it back where
// it was picked up.
void placeOrReturn(board::Apartment& a, std::int32_t hdc, std::int16_t target);

// Notes a move the board now holds (turnedCard: it, or the automatic turn after it, turned a
// card), counts it in the game's record and tells the apartment's observers.
inline void report(board::Apartment& a, const game::Move& move, bool turnedCard = false) {
  game::countMove(a.board, move, turnedCard);
  ++a.movesMade;
  a.lastMove = move;
  a.observers.tell(a.board, move);
}

}  // namespace kestrance::play
