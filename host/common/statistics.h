// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrance::hostkit {

// The player's record over all games. A game counts as played once it has had a move; it is
// counted when it ends: won, or left for a new deal (a loss). A game saved at quit and resumed
// is the same game, so it is counted once, when it ends. Restarting a deal keeps it the same game.
struct Statistics {
  std::int64_t played = 0;
  std::int64_t won = 0;
  std::int64_t currentStreak = 0;  // wins in a row up to the latest game
  std::int64_t bestStreak = 0;
  std::optional<double> bestSeconds;        // the quickest win
  std::optional<std::int64_t> fewestMoves;  // the win with the fewest moves
  // The name of the game counted last (see game_id.h), so that a game the saved game still holds
  // after a crash between the two writes is not counted again.
  std::optional<std::string> lastCounted;
  // Vegas scoring's bank: the scores of every game counted, added up (a deal costs 52).
  std::int64_t bank = 0;

  // Won as a share of played, 0 to 1; 0 before any game.
  [[nodiscard]] double winRate() const noexcept {
    return played == 0 ? 0.0 : static_cast<double>(won) / static_cast<double>(played);
  }
  // The counts stop at the largest number they hold instead of wrapping round.
  void recordWin(double seconds, std::int64_t moves) noexcept;
  void recordLoss() noexcept;

  friend bool operator==(const Statistics&, const Statistics&) = default;
};

}  // namespace kestrance::hostkit
