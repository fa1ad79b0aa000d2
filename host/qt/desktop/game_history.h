// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "common/deal_journal.h"
#include "common/statistics.h"
#include "kestrance/automation/status.h"

namespace kestrance::game {
class Session;
}

namespace kestrance::desktop {

class FileKeeper;

// The game in progress as the window keeps it, on the session API: the deal (its number), the
// journal of moves for undo, redo and restart, the time played, the statistics, and the saved
// game, written in the background a moment after every change (and at quit), so that a crash
// or a kill loses at most that moment. Each game is counted in the statistics exactly once: the
// saved game says whether it was, and the statistics name the game they counted last. Every move
// goes through the game itself; this only remembers them and deals or replays them again.
class GameHistory final : public QObject {
  Q_OBJECT

 public:
  // statisticsFile and savedGameFile: where the record and the game in progress are kept. The
  // record is kept per rule set: statisticsFile for the default rules, and beside it
  // "<name>-<rules>.json" for each other (game::statisticsKey names the rules).
  GameHistory(game::Session& session, std::filesystem::path statisticsFile,
              std::filesystem::path savedGameFile, QObject* parent = nullptr);
  ~GameHistory() override;
  GameHistory(const GameHistory&) = delete;
  GameHistory& operator=(const GameHistory&) = delete;

  // A new game: deal number `number`. A game in progress that had a move counts as lost.
  automation::Status deal(std::int32_t hdc, int number);
  // A new game from a deck in the given order, with no number.
  automation::Status dealDeck(std::int32_t hdc, const game::DeckOrder& deck);
  // Replays (undo, restart, a new layout, a load) are drawn on no surface, under replayHdc:
  // beforeReplay is called before one starts and showTable once it is done, to show the table
  // as the replay left it. Without it they are drawn move by move on the table.
  void replayOffscreen(std::int32_t replayHdc, std::function<void()> beforeReplay,
                       std::function<void()> showTable);
  automation::Status undo(std::int32_t hdc);
  automation::Status redo(std::int32_t hdc);
  automation::Status restart(std::int32_t hdc);
  // The same game laid out again (after a new width or zoom): the deck dealt and every move
  // replayed; the history stays.
  automation::Status layOutAgain(std::int32_t hdc);

  // Keeps the game in progress for the next start now (nothing to keep: the file goes), after any
  // write under way. False, with the reason in error, when it cannot be written.
  bool saveForLater(QString* error = nullptr);
  // Whether this game has been counted in the statistics (won, or given up).
  [[nodiscard]] bool isCounted() const noexcept { return counted_; }
  [[nodiscard]] bool hasSavedGame() const;
  // Resumes the game kept by saveForLater; the reason when the file is refused (it is renamed
  // aside, to "<name>.refused", or "<name>.unread" when it could not be read, numbered so that no
  // earlier one is written over, and the next start does not trip on it again). A refused file
  // leaves the game on the table as it was.
  std::optional<QString> resume(std::int32_t hdc);
  // Writes the game in progress to a file of the player's, as saveForLater writes it (a later load
  // of it is the same game, counted once); the reason when there is none or the write fails.
  [[nodiscard]] std::optional<QString> saveAs(const std::filesystem::path& file) const;
  // Loads a saved game from any file, refusing an unsound one with the reason.
  std::optional<QString> load(std::int32_t hdc, const std::filesystem::path& file);

  [[nodiscard]] bool canUndo() const noexcept { return journal_.canUndo(); }
  [[nodiscard]] bool canRedo() const noexcept { return journal_.canRedo(); }
  [[nodiscard]] std::optional<int> dealNumber() const noexcept { return journal_.dealNumber(); }
  [[nodiscard]] std::size_t moveCount() const noexcept { return journal_.moves().size(); }
  // Seconds of play in this game, including those before a resume.
  [[nodiscard]] double secondsPlayed() const;
  // A game with a move made that is not won yet: a move on the table, or one that redo would
  // make again (after an undo back to the deal, or a restart).
  [[nodiscard]] bool inProgress() const noexcept { return (moveCount() > 0 || canRedo()) && !won_; }
  [[nodiscard]] bool isWon() const noexcept { return won_; }
  // A deal has been made (or resumed) since the window opened.
  [[nodiscard]] bool isDealt() const noexcept { return dealt_; }
  [[nodiscard]] const hostkit::DealJournal& journal() const noexcept { return journal_; }

  // The game's score: the board's, with a standard game's time bonus once it is won.
  [[nodiscard]] std::int32_t score() const;
  // The record of the rules the game on the table is played under.
  [[nodiscard]] const hostkit::Statistics& statistics() const noexcept { return statistics_; }
  [[nodiscard]] const std::filesystem::path& statisticsFile() const noexcept {
    return statisticsFile_;
  }
  void resetStatistics();
  // Why the statistics file found at the start could not be used, and what became of it (renamed
  // aside to "<name>.damaged", or, when that failed, left alone and never written over); nothing
  // when it was sound or missing. The figures then start from nothing.
  [[nodiscard]] const std::optional<QString>& statisticsRefused() const noexcept {
    return statisticsRefused_;
  }

 signals:
  // The moves, the deal or what can be undone changed.
  void changed();
  // The move just made won the game (after changed).
  void won();
  // The statistics could not be written, with the reason for the player.
  void failed(const QString& message);

 private:
  struct Loaded {
    std::optional<QString> refused;
    bool unread = false;  // the file could not be read: it may be sound
  };
  Loaded loadGame(std::int32_t hdc, const std::filesystem::path& file);
  void afterMove();
  void startGame(automation::Status status, std::optional<int> number);
  // The hdc a replay is drawn under (told first that one starts), and the repaint after it.
  std::int32_t startReplay(std::int32_t hdc);
  automation::Status shown(automation::Status status);
  void endGameInProgress();
  void countedNow();
  [[nodiscard]] std::optional<std::string> savedGameText() const;
  void readStatistics();
  void keepStatistics();
  // Reads the record of the game's rules when it is not the one in hand.
  void useStatisticsOfTheGame();
  // A game counted: its score goes into a Vegas bank.
  void bankScore();

  game::Session& session_;
  hostkit::DealJournal journal_;
  std::filesystem::path defaultStatisticsFile_;
  std::filesystem::path statisticsFile_;
  std::filesystem::path savedGameFile_;
  hostkit::Statistics statistics_;
  std::optional<QString> statisticsRefused_;
  bool statisticsFileKept_ = true;  // false: a file that could not be used is left alone
  QElapsedTimer clock_;             // since the first move, or since the resume
  double secondsBefore_ = 0;        // played before the clock started
  std::int32_t timeBonus_ = 0;      // earned by the win
  bool won_ = false;
  bool dealt_ = false;
  std::int32_t replayHdc_ = 0;
  std::function<void()> beforeReplay_;
  std::function<void()> repaintTable_;
  std::string gameId_;
  bool counted_ = false;
  QTimer saveSoon_;  // a moment after the last change
  std::unique_ptr<FileKeeper> savedGame_;
};

}  // namespace kestrance::desktop
