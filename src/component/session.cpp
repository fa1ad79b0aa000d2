// SPDX-License-Identifier: MIT
#include "kestrance/game/session.h"

#include <algorithm>
#include <array>

#include "board/apartment.h"
#include "board/gesture.h"
#include "board/new_game.h"
#include "board/piles.h"
#include "kestrance/automation/conversions.h"
#include "play/moves.h"

namespace kestrance::game {

namespace {

using automation::atBoundary;
using automation::ErrorNumber;

// Plays on the apartment's one board by whole moves instead of pointer events: perform looks a
// move up in legalMoves, names its card as the current one and runs the play functions on it. A
// Session keeps no board of its own, only the observers it added, so sessions in one apartment
// share board, rules and replay flag. Errors raised in setRules, deal and perform come back as a
// Status, and replay chains a deal and its moves on those statuses.
bool holdsEveryCardOnce(const DeckOrder& deck) {
  std::array<bool, Board::kDeckSize + 1> seen{};
  for (const std::int16_t id : deck) {
    // The range is tested before id indexes seen. Entry 0 stays unused, as ids start at 1.
    if (id < 1 || id > Board::kDeckSize || seen[static_cast<std::size_t>(id)]) return false;
    seen[static_cast<std::size_t>(id)] = true;
  }
  // With one entry per card, all in range and none repeated, no card can be absent.
  return true;
}

// The press, drag and release of a block, with the card and the target named instead of found
// under the pointer.
void performBlock(board::Apartment& a, std::int32_t hdc, const Move& move) {
  Board& b = a.board;
  // The block's lowest card: with 7 cards in the pile and a count of 3, 7 - 3 + 1 = 5, so the
  // block is cards 5 to 7. A count of 1 gives the top card.
  b.CurrentCard = b.Piles(move.from, b.PileCount(move.from) - move.count + 1);
  play::endingGesture(a, [&] {
    play::pickUpCurrent(a);
    // A refused block ends here without a release; perform finds out by the move counter, not by a
    // result from this function.
    if (!play::collectBlock(a)) return;
    b.Dragging = automation::kTrue;
    play::placeOrReturn(a, hdc, topOf(b, move.to));
  });
}

// The play functions act on CurrentCard, so each case sets it before the call. Nothing here tests
// legality; perform has done so.
void performMove(board::Apartment& a, std::int32_t hdc, const Move& move) {
  Board& b = a.board;
  switch (move.kind) {
    case MoveKind::Turn:
      b.CurrentCard = topOf(b, move.from);
      play::turnCurrent(a, hdc, move.from);
      break;
    case MoveKind::Deal:
      b.CurrentCard = topOf(b, board::kStock);
      play::dealCurrentToWaste(a, hdc);
      break;
    case MoveKind::Recycle:
      b.CurrentCard = board::slotSymbolOf(board::kStock);
      play::recycleWaste(a, hdc);
      break;
    case MoveKind::Block:
      performBlock(a, hdc, move);
      break;
    case MoveKind::ToFoundation:
      b.CurrentCard = topOf(b, move.from);
      play::sendCurrentToFoundation(a, hdc);
      break;
  }
}

}  // namespace

// The observer list belongs to the apartment, so only the entries this session added are taken
// out. The observers themselves are not owned and not deleted.
Session::~Session() {
  for (MoveObserver* observer : added_) board::apartment().observers.remove(observer);
}

const Board& Session::board() const noexcept { return board::apartment().board; }

MoveList Session::legalMoves() const { return game::legalMoves(board()); }

Status Session::setRules(const Rules& rules) {
  return atBoundary([&] {
    // Raising leaves before the assignment, so refused rules keep the earlier ones in force.
    if (!isPlayable(rules)) {
      automation::raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
                        "The rules must deal one or three cards and allow unlimited, 2 or no "
                        "redeals");
    }
    board::apartment().rules = rules;
  });
}

const Rules& Session::rules() const noexcept { return board::apartment().rules; }

Status Session::deal(std::int32_t hdc, const DeckOrder& deck) {
  // A copy: the deal must not read the choice through a reference the call could change.
  const Rules chosen = rules();
  return deal(hdc, deck, chosen);
}

Status Session::deal(std::int32_t hdc, const DeckOrder& deck, const Rules& rules) {
  return atBoundary([&] {
    // Deck and rules are both tested before dealDeck, so a refused deal leaves the table as it
    // was.
    if (!holdsEveryCardOnce(deck)) {
      automation::raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
                        "A deck order must hold every card 1 to 52 once");
    }
    if (!isPlayable(rules)) {
      automation::raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
                        "The rules must deal one or three cards and allow unlimited, 2 or no "
                        "redeals");
    }
    board::dealDeck(board::apartment(), hdc, deck, rules);
  });
}

Status Session::perform(std::int32_t hdc, const Move& move) {
  return atBoundary([&] {
    board::Apartment& a = board::apartment();
    // Tested before abandonGesture, so an illegal move does not disturb a drag in progress.
    if (!game::legalMoves(a.board).contains(move)) {
      automation::raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
                        "The move is not one the rules allow on this board");
    }
    board::abandonGesture(a, hdc);
    // lastMove alone would not prove success, since the same move can come twice in a row, as two
    // deals from the stock do. From 41 the counter must reach exactly 42.
    const std::uint64_t before = a.movesMade;
    performMove(a, hdc, move);
    // The rules above read the board; the gesture's code reads the engine. Where the two disagree
    // the gesture refuses, and so does perform, loudly.
    if (a.movesMade != before + 1 || !(a.lastMove == move)) {
      automation::raise(static_cast<std::int32_t>(ErrorNumber::InvalidProcedureCall),
                        "The card engine does not hold the table as the board does; nothing moved");
    }
  });
}

Status Session::replay(std::int32_t hdc, const DeckOrder& deck, std::span<const Move> moves) {
  const Rules chosen = rules();
  return replay(hdc, deck, chosen, moves);
}

Status Session::replay(std::int32_t hdc, const DeckOrder& deck, const Rules& rules,
                       std::span<const Move> moves) {
  bool& replaying = board::apartment().replaying;
  // A replay started inside another must not clear the flag that the outer one still needs.
  const bool outer = !replaying;
  replaying = true;
  Status status = deal(hdc, deck, rules);
  // Stops at the first failure and returns its status; the moves made until then stay on the
  // table.
  for (auto m = moves.begin(); status == automation::kSuccess && m != moves.end(); ++m) {
    status = perform(hdc, *m);
  }
  if (outer) replaying = false;
  return status;
}

void Session::addObserver(MoveObserver* observer) {
  board::MoveObservers& observers = board::apartment().observers;
  // An observer already in the shared list is not recorded here, so it remains with the session
  // that added it and leaves when that one ends.
  if (observer == nullptr || observers.holds(observer)) return;
  // Recorded first and withdrawn if the shared list fails to take it, so no observer is registered
  // that the destructor does not know of.
  added_.push_back(observer);
  try {
    observers.add(observer);
  } catch (...) {
    added_.pop_back();
    throw;
  }
}

// The observer leaves the shared list whichever session added it; std::erase does nothing when
// added_ lacks it.
void Session::removeObserver(MoveObserver* observer) noexcept {
  std::erase(added_, observer);
  board::apartment().observers.remove(observer);
}

bool Session::replaying() const noexcept { return board::apartment().replaying; }

void Session::unload() noexcept { board::unload(); }

}  // namespace kestrance::game
