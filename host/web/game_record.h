// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/statistics.h"

namespace kestrance::game {
class Session;
}
namespace kestrance::hostkit {
class DealJournal;
}

namespace kestrance::web {

// The page's record of its games, as the desktop window keeps it: the time of the game in play
// (from its first move, continued after a resume), the statistics (a game counts once it has a
// move, when it ends: won, or given up for a new deal), and the saved game and the statistics as
// the texts the desktop's files hold (host/common), which the page keeps in the browser's storage.
class GameRecord {
 public:
  GameRecord(game::Session& session, hostkit::DealJournal& journal);

  // A new game is about to replace the one in play: a game in progress counts as lost.
  void endGameInProgress();
  // A new game is on the table (dealt, or resumed with its seconds played so far).
  void started(double secondsBefore = 0);
  // After each move the journal takes: starts the clock, and counts a win once.
  void moved();
  // After an undo, a redo or a restart: a won game that no longer is, is not won (its win stays
  // counted, and the game goes on without counting again).
  void replayed();

  [[nodiscard]] bool isWon() const noexcept { return won_; }
  // Moves made (or to redo) and not won: a new deal would give it up.
  [[nodiscard]] bool inProgress() const;
  [[nodiscard]] double secondsPlayed() const;

  // The saved game's text (host/common/saved_game.h), or "" when nothing is to be kept.
  [[nodiscard]] std::string savedGameText() const;
  // The same text for any game on the table, kept or not (the hint's worker replays it).
  [[nodiscard]] std::string gameText() const;
  // Checks a saved game's text whole and replays it; why not, when it is refused (the game on
  // the table then stays as it was).
  [[nodiscard]] std::optional<std::string> resume(std::int32_t hdc, std::string_view text);

  [[nodiscard]] const hostkit::Statistics& statistics() const noexcept { return statistics_; }
  [[nodiscard]] std::string statisticsText() const;
  // Takes a stored record; why not, when it cannot be used (the figures then start empty).
  [[nodiscard]] std::optional<std::string> readStatistics(std::string_view text);
  void resetStatistics() noexcept { statistics_ = {}; }

 private:
  game::Session& session_;
  hostkit::DealJournal& journal_;
  hostkit::Statistics statistics_;
  double secondsBefore_ = 0;
  std::optional<double> clockStart_;  // milliseconds of the page's clock
  bool won_ = false;
  bool counted_ = false;  // the game's end (a win) is counted already
};

}  // namespace kestrance::web
