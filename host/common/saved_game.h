// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/deal_journal.h"
#include "kestrance/game/deal_order.h"
#include "kestrance/game/game_rules.h"
#include "kestrance/game/move.h"

namespace kestrance::hostkit {

// A game in progress as a file keeps it: the deck it was dealt from (and its deal number when it
// has one), the rules it is played under, the moves made, the moves that redo would make (the
// next one last), and the seconds played so far, so a resumed game continues its own timer. A file
// written before games had rules has none and reads as the default rules.
struct SavedGame {
  static constexpr int kFormatVersion = 1;
  // Refused beyond these, before anything is replayed: no game comes near them.
  static constexpr std::size_t kMaxMoves = 100'000;
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  std::optional<int> dealNumber;
  game::DeckOrder deck{};
  game::Rules rules;
  std::vector<game::Move> moves;
  std::vector<game::Move> undone;
  double secondsPlayed = 0;
  // Which game this is (a name drawn when it was dealt, up to 32 letters and digits; none in a
  // file written before games had names), and whether the statistics have counted it already: a
  // game is counted once, however often it is resumed.
  std::optional<std::string> gameId;
  bool counted = false;

  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// A saved game that cannot be used, with a message for the player.
class SavedGameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A saved game whose file could not be read (the system's error): the file may be sound, so it is
// kept where it is.
class SavedGameUnread : public SavedGameError {
 public:
  using SavedGameError::SavedGameError;
};

// The game that the journal holds, with the seconds played so far, as a file keeps it.
[[nodiscard]] SavedGame savedGameOf(const DealJournal& journal, double secondsPlayed);
// Plays a saved game (read and checked) again through the journal, which takes its history;
// returns the status of the session's calls.
automation::Status restoreSavedGame(DealJournal& journal, std::int32_t hdc, SavedGame game);

[[nodiscard]] std::string toJson(const SavedGame& game);

// Reads and checks everything (format and version, every field's type and range, the deck a
// permutation of 1 to 52 and its deal number's deck when it names one, every move and every
// redo legal in turn from the deal) without touching any game; throws SavedGameError.
[[nodiscard]] SavedGame parseSavedGame(std::string_view text);

// The file written whole or not at all: a temporary file beside it, then a rename. Throws
// SavedGameError naming the file and why when it cannot. The folder is made only when asked: the
// app's own saved-game folder is; a path a player or a script names must lead to a folder that is
// there.
void writeSavedGame(const std::filesystem::path& path, const SavedGame& game,
                    MissingFolder folder = MissingFolder::Make);
// Throws SavedGameError naming the file and why when it is not a sound game, SavedGameUnread
// when it is missing, not a file, too large or cannot be read.
[[nodiscard]] SavedGame readSavedGame(const std::filesystem::path& path);

}  // namespace kestrance::hostkit
