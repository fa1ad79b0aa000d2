// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kestrance/game/board.h"

// Checks that the board and the card engine, which keep two records of the same table, agree,
// and that the table is one the rules can produce. Used after every call by the end-to-end tests,
// the bot and the headless host's --audit. It reads only values: a board (the one a session shows,
// or any other) and a view of an engine's per-id state.
namespace kestrance::audit {

// What the auditor needs to know of one id in the card engine.
struct EngineCard {
  bool faceUp = false;
  bool disabled = false;
  bool blocked = false;
  std::int16_t user3 = 0;
  std::int16_t user4 = 0;
  std::int16_t value = 0;  // 1 to 13 for a card
  std::int16_t suit = 0;
  std::int16_t colour = 0;
  bool placed = false;  // lies on the table
  double x = 0;         // its place, top-left corner
  double y = 0;
};

// A read-only view of the card engine's per-id state.
class EngineView {
 public:
  virtual ~EngineView() = default;
  [[nodiscard]] virtual EngineCard card(std::int16_t id) const = 0;
};

// When the audit runs: between any two calls, or after a call that ends every gesture (a release,
// whether it succeeded or not, and a deal or InitializeGame that succeeded), after which neither
// gesture flag may survive.
enum class Moment { BetweenCalls, GestureEnded };

// The first broken invariant, in words that name the pile, position and id; nothing when the
// board is sound. Call it only once a game has been dealt.
std::optional<std::string> auditBoard(const game::Board& board, const EngineView& engine,
                                      Moment moment = Moment::BetweenCalls);

// The board's own record alone, whatever the engine holds: the counts add up to 52, every card
// stands once, every pile has its slot symbol at position 0, and the gesture's flags are as the
// moment allows. What an engine failure part-way must still leave sound.
std::optional<std::string> auditBoardRecord(const game::Board& board,
                                            Moment moment = Moment::BetweenCalls);

// The same, of the calling thread's board as a game::Session shows it.
std::optional<std::string> auditBoard(const EngineView& engine,
                                      Moment moment = Moment::BetweenCalls);
std::optional<std::string> auditBoardRecord(Moment moment = Moment::BetweenCalls);

}  // namespace kestrance::audit
