// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/deal_journal.h"
#include "kestrance/audit/board_audit.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/component/game_play.h"
#include "kestrance/game/session.h"

namespace kestrance::platform {
class HostServices;
}

namespace kestrance::cli {

class CliHostServices;

enum class Tracing { Off, EveryEngineCall };
enum class Auditing { Off, AfterEveryCall };

struct SessionOptions {
  int screenWidthPixels = 800;
  std::optional<float> clock;  // seconds since midnight; the real clock when empty
  Tracing tracing = Tracing::Off;
  Auditing auditing = Auditing::Off;
  // The first deal deals this numbered deal instead of shuffling; later deals shuffle as usual.
  std::optional<int> dealNumber;
  // The rules of every deal; a set no player can choose is refused at the start.
  game::Rules rules;
};

// The auditor found the board and the card engine out of step, or a table the rules cannot make.
class BrokenInvariant : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The headless host's process: one GamePlay, our card engine registered as "QCard.Class1" (on
// its table model only, drawing nothing), and the host services. Each call forwards one host
// event to the component and returns its status; with auditing on, the auditor checks the board
// after it once a game is dealt and throws BrokenInvariant at the first broken invariant.
//
// The component's board is one per process, so there is one Session at a time: it starts from
// the board as it is when the component is loaded and leaves it so.
class Session {
 public:
  static constexpr std::int32_t kHdc = 1;

  Session(SessionOptions options, std::ostream& messages, std::ostream& trace);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Status initializeGame();
  Status deal();
  Status shuffle(std::int16_t nDeckSize);
  Status press(float x, float y, std::int16_t button = 1, std::int16_t shift = 0);
  // A move and a release carry the button and shift keys of the latest press.
  Status move(float x, float y);
  Status release(float x, float y);
  Status doubleClick();
  Status instructions();
  Status settings();
  // Undo, redo and restart on the journal of the moves since the deal (nothing before a deal).
  Status undo();
  Status redo();
  Status restart();
  // The game in progress to a file, written whole or not at all; throws hostkit::SavedGameError.
  void save(const std::filesystem::path& path) const;
  // Resumes a saved game. A file that is not a sound saved game is refused (hostkit::
  // SavedGameError, with the reason) before anything is touched: the game goes on as it was.
  Status load(const std::filesystem::path& path);
  [[nodiscard]] const hostkit::DealJournal& journal() const noexcept { return *journal_; }
  // The board as the game holds it (its rules, passes and score with it).
  [[nodiscard]] const game::Board& board() const noexcept { return gameSession_.board(); }

  // The table of the engine that the latest InitializeGame created; nullptr before.
  [[nodiscard]] const cards::TableModel* table() const noexcept;
  [[nodiscard]] const SessionOptions& options() const noexcept { return options_; }
  // A game has been dealt since the latest InitializeGame, so the auditor can judge the board.
  [[nodiscard]] bool isDealt() const noexcept { return dealt_; }
  void setClock(std::optional<float> clock);
  // Runs the auditor now; nothing when the board is sound or no game is dealt.
  [[nodiscard]] std::optional<std::string> auditFindings(
      audit::Moment moment = audit::Moment::BetweenCalls) const;

 private:
  // Whether a call ends the gesture under way, for the auditor.
  enum class Ends : std::uint8_t { Never, Always, OnSuccess };
  Status after(std::string_view method, Status status, Ends ends = Ends::Never);

  SessionOptions options_;
  std::ostream& trace_;
  std::shared_ptr<CliHostServices> services_;
  std::shared_ptr<platform::HostServices> previousServices_;
  std::shared_ptr<cards::CardEngineObject> engine_;
  GamePlay game_;
  game::Session gameSession_;  // the board as the game holds it, for the auditor
  std::unique_ptr<hostkit::DealJournal> journal_;
  double secondsPlayed_ = 0;  // as a loaded game had it, kept for its next save
  std::int16_t button_ = 1;
  std::int16_t shift_ = 0;
  bool dealt_ = false;
};

}  // namespace kestrance::cli
