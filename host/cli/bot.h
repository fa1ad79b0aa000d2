// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli/session.h"

namespace kestrance::cli {

class TableSight;

// The bot did not see what its gesture should have done: a fault of the game, of the card
// engine's hit-testing or of the bot's own reading of the table.
class BotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class GameEnd {
  Won,    // all four foundations hold 13 cards and the winning display started
  Stuck,  // a whole pass through the stock and the waste made no progress
};

struct GameRecord {
  GameEnd end = GameEnd::Stuck;
  long gestures = 0;
  int foundationCards = 0;
};

// A player that looks at the card engine's table (places, faces, piles by the user values) and
// plays the dealt game only through gestures at pixel points: presses, drags of several moves,
// releases and double-clicks. It prefers moves to the foundations, then column moves that
// uncover a face-down card or empty a column for a king, then the waste to a column, turning
// face-down tops, and else the stock. Every call goes through the session, so its auditor runs.
class Bot {
 public:
  Bot(Session& session, std::uint32_t seed) : session_(session), random_(seed | 1u) {}

  // Plays the game on the table to its end. Throws BotError when a gesture does not do what it
  // should, or when a call fails.
  GameRecord play();

 private:
  struct PointF {
    float x = 0;
    float y = 0;
  };

  [[nodiscard]] bool playFoundationMove(const TableSight& sight);
  [[nodiscard]] bool playColumnMove(const TableSight& sight);
  [[nodiscard]] bool playWasteMove(const TableSight& sight);
  [[nodiscard]] bool turnFaceDownTop(const TableSight& sight);

  void click(PointF at);
  void doubleClick(PointF at);
  void drag(PointF from, PointF to);
  void expectOnPile(cards::CardId card, int pile, const char* what);
  void check(Status status, const char* method);

  [[nodiscard]] PointF gripOf(const TableSight& sight, cards::CardId card);
  [[nodiscard]] PointF dropPointFor(const TableSight& sight, cards::CardId card, PointF grip,
                                    int pile);
  [[nodiscard]] PointF middleOf(const TableSight& sight, cards::CardId id) const;
  int jitter(int spread);

  Session& session_;
  std::uint32_t random_;
  long gestures_ = 0;
  long foundationMoves_ = 0;
};

struct BotRun {
  int played = 0;
  int won = 0;
  long gestures = 0;
  double seconds = 0;  // playing time, the auditor's included
};

// Plays games one after another on fresh deals, a progress line each on progress, and writes each
// game's final table to pngDir when given.
BotRun playGames(Session& session, int games, const std::optional<std::filesystem::path>& pngDir,
                 std::ostream& progress);

}  // namespace kestrance::cli
