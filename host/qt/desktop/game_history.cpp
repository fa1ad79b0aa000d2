// SPDX-License-Identifier: MIT
#include "desktop/game_history.h"

#include <system_error>
#include <utility>

#include "common/after_game_call.h"
#include "common/atomic_file.h"
#include "common/game_id.h"
#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"
#include "desktop/file_keeper.h"
#include "kestrance/game/scoring.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

// Plays a game session through a journal of its moves and keeps the clock, the statistics of the
// rules in play and a saved copy of the game in step with it. A move made through the session
// reaches afterMove by way of the journal's listener; deals, undos and loads set the state
// themselves and then emit changed. That signal restarts a timer, which hands the saved text to
// the background writer. A game about to be replaced is counted first, while the board and the
// journal still describe it.
GameHistory::GameHistory(game::Session& session, std::filesystem::path statisticsFile,
                         std::filesystem::path savedGameFile, QObject* parent)
    : QObject(parent),
      session_(session),
      journal_(session),
      defaultStatisticsFile_(statisticsFile),
      statisticsFile_(std::move(statisticsFile)),
      savedGameFile_(std::move(savedGameFile)) {
  // Nothing can be connected to failed yet, so a refusal found here only stays in
  // statisticsRefused_ for the owner to ask about.
  readStatistics();
  savedGame_ = std::make_unique<FileKeeper>(savedGameFile_, [this](const std::string& why) {
    // From the keeper's thread: the message goes to the window's.
    QMetaObject::invokeMethod(
        this,
        [this, why] {
          emit failed(tr("the game in play could not be saved to %1: %2")
                          .arg(QString::fromStdString(savedGameFile_.string()),
                               QString::fromStdString(why)));
        },
        Qt::QueuedConnection);
  });
  saveSoon_.setSingleShot(true);
  // Starting a running timer begins its 250 ms again, so changes at 0, 100 and 200 ms lead to one
  // save at about 450 ms.
  saveSoon_.setInterval(250);
  // The text is made here, on the window's thread, so the keeper's thread never reads the journal.
  connect(&saveSoon_, &QTimer::timeout, this, [this] { savedGame_->keep(savedGameText()); });
  connect(this, &GameHistory::changed, &saveSoon_, qOverload<>(&QTimer::start));
  // The statistics' file and the window's signals after the game's call, not inside it.
  journal_.setListener([this] { hostkit::afterGameCall([this] { afterMove(); }); });
}

GameHistory::~GameHistory() {
  // Before the object goes: the keeper's thread may still tell it of a failure.
  savedGame_.reset();
}

automation::Status GameHistory::deal(std::int32_t hdc, int number) {
  // Before the session deals: the loss is banked from the old board's score, which the new deal
  // replaces.
  endGameInProgress();
  const automation::Status status = session_.deal(hdc, hostkit::numberedDeal(number));
  startGame(status, number);
  return status;
}

automation::Status GameHistory::dealDeck(std::int32_t hdc, const game::DeckOrder& deck) {
  endGameInProgress();
  const automation::Status status = session_.deal(hdc, deck);
  startGame(status, std::nullopt);
  return status;
}

void GameHistory::startGame(automation::Status status, std::optional<int> number) {
  if (status == automation::kSuccess) {
    journal_.startFromBoard(number);
    dealt_ = true;
    gameId_ = hostkit::newGameId();
    // A new id and a cleared counted_ go together: with the old flag left set, this game would
    // never enter the statistics.
    counted_ = false;
    // After startFromBoard, because the file is chosen by the journal's rules.
    useStatisticsOfTheGame();
  }
  won_ = false;
  timeBonus_ = 0;
  secondsBefore_ = 0;
  // An invalid clock means time is not running; the first move starts it in afterMove.
  clock_.invalidate();
  emit changed();
}

void GameHistory::replayOffscreen(std::int32_t replayHdc, std::function<void()> beforeReplay,
                                  std::function<void()> showTable) {
  replayHdc_ = replayHdc;
  beforeReplay_ = std::move(beforeReplay);
  repaintTable_ = std::move(showTable);
}

std::int32_t GameHistory::startReplay(std::int32_t hdc) {
  if (!repaintTable_) return hdc;
  if (beforeReplay_) beforeReplay_();
  return replayHdc_;
}

// Takes the status of a replay that has already finished: startReplay and the replay run while the
// argument is worked out, so the board read here is the one the replay left.
automation::Status GameHistory::shown(automation::Status status) {
  if (repaintTable_) repaintTable_();
  // An undo of the winning move leaves a game to finish again (counted once, as it was).
  if (won_ && !game::foundationsComplete(session_.board())) {
    // secondsBefore_ keeps the time of the win and the clock is stopped, so play resumes from that
    // time at the next move.
    won_ = false;
    timeBonus_ = 0;
  }
  emit changed();
  return status;
}

automation::Status GameHistory::undo(std::int32_t hdc) {
  // Nothing to undo counts as success, and returning before startReplay leaves the table and the
  // saved game alone.
  if (!journal_.canUndo()) return automation::kSuccess;
  return shown(journal_.undo(startReplay(hdc)));
}

automation::Status GameHistory::redo(std::int32_t hdc) {
  // redo's move reaches afterMove, which says changed.
  return journal_.redo(hdc);
}

automation::Status GameHistory::restart(std::int32_t hdc) {
  return shown(journal_.restart(startReplay(hdc)));
}

automation::Status GameHistory::layOutAgain(std::int32_t hdc) {
  // Copies, because restore refills the very journal these lists belong to.
  std::vector<game::Move> moves(journal_.moves().begin(), journal_.moves().end());
  std::vector<game::Move> undone(journal_.undone().begin(), journal_.undone().end());
  return shown(journal_.restore(startReplay(hdc), journal_.dealNumber(), journal_.deck(),
                                std::move(moves), std::move(undone), journal_.rules()));
}

double GameHistory::secondsPlayed() const {
  return secondsBefore_ + (clock_.isValid() ? static_cast<double>(clock_.elapsed()) / 1000.0 : 0);
}

void GameHistory::afterMove() {
  // Time spent looking at a fresh deal is not counted, and a move made after the win does not
  // start the clock again.
  if (!clock_.isValid() && !won_) clock_.start();
  if (!won_ && game::foundationsComplete(session_.board())) {
    won_ = true;
    // The clock's part is folded in before the clock stops. With 60 s before and 30 s on the clock
    // this gives 90 s; a clock left running would then add its 30 s a second time.
    secondsBefore_ = secondsPlayed();
    clock_.invalidate();
    // Set before bankScore, which reads score(), where the bonus counts once won_ is true.
    timeBonus_ = game::timeBonus(journal_.rules(), secondsBefore_);
    if (!counted_) {
      statistics_.recordWin(secondsBefore_, static_cast<std::int64_t>(moveCount()));
      bankScore();
      countedNow();
    }
    emit changed();
    emit won();
    return;
  }
  emit changed();
}

void GameHistory::endGameInProgress() {
  // A win that was undone is in progress again but already counted, so leaving it adds no loss.
  if (!inProgress() || counted_) return;
  statistics_.recordLoss();
  bankScore();
  countedNow();
}

void GameHistory::countedNow() {
  // The statistics first, naming the game: should the saved game not be rewritten after them, a
  // resume still knows that the game it holds was counted.
  counted_ = true;
  statistics_.lastCounted = gameId_;
  keepStatistics();
  // After a win there is no text and the file is removed; after a game given up the text still
  // holds it, now marked as counted.
  savedGame_->keep(savedGameText());
}

std::int32_t GameHistory::score() const {
  // No storage means there is no board yet to read a score from.
  if (!session_.board().PileCount.hasStorage()) return 0;
  return session_.board().score + (won_ ? timeBonus_ : 0);
}

void GameHistory::bankScore() {
  // The bank runs on from game to game: a score of -20 takes a bank of 50 to 30. Callers do this
  // before countedNow, so that the bank is written together with the win or loss it belongs to.
  if (journal_.rules().scoring == game::Scoring::Vegas) statistics_.bank += score();
}

void GameHistory::useStatisticsOfTheGame() {
  const std::string key = game::statisticsKey(journal_.rules());
  // Built from the default name, not the one in use, so suffixes never pile up: stats.json with a
  // key of abc gives stats-abc.json, whichever file was open before.
  std::filesystem::path file = defaultStatisticsFile_;
  if (key != game::statisticsKey(game::Rules{})) {
    file.replace_filename(defaultStatisticsFile_.stem().string() + "-" + key +
                          defaultStatisticsFile_.extension().string());
  }
  if (file == statisticsFile_) return;
  statisticsFile_ = file;
  // Both belong to the file being left. readStatistics only ever sets them to the refused state,
  // so they must be cleared before it runs.
  statisticsRefused_.reset();
  statisticsFileKept_ = true;
  readStatistics();
  if (statisticsRefused_) emit failed(*statisticsRefused_);
}

void GameHistory::readStatistics() {
  hostkit::StatisticsRead read = hostkit::readStatistics(statisticsFile_);
  statistics_ = read.statistics;
  if (!read.refused) return;
  // The figures are the player's: a file that cannot be used is never written over.
  const QString name = QString::fromStdString(statisticsFile_.filename().string());
  const QString why = QString::fromStdString(*read.refused);
  if (read.unread) {
    // A read that failed says nothing of the file, which the next start may read well.
    statisticsFileKept_ = false;
    statisticsRefused_ = tr("the statistics could not be read: %1; %2 is left as it is and the "
                            "figures of this session are not kept")
                             .arg(why, name);
    return;
  }
  const hostkit::SetAside aside = hostkit::setFileAside(statisticsFile_, ".damaged");
  if (!aside.kept) {
    statisticsFileKept_ = false;
    statisticsRefused_ =
        tr("the statistics cannot be used: %1; %2 could not be renamed aside (%3), so it is left "
           "as it is and the figures of this session are not kept")
            .arg(why, name, QString::fromStdString(aside.why));
  } else {
    // statisticsFileKept_ stays true here: the old name is free again, and the next write makes a
    // new file under it.
    statisticsRefused_ =
        tr("the statistics cannot be used: %1; the file is kept as %2 and the figures start from "
           "nothing")
            .arg(why, QString::fromStdString(aside.kept->filename().string()));
  }
}

void GameHistory::keepStatistics() {
  // The figures still count in memory for this session, but the file on disk is not touched.
  if (!statisticsFileKept_) return;
  if (const auto why = hostkit::writeStatistics(statisticsFile_, statistics_)) {
    emit failed(
        tr("the statistics could not be written to %1: %2")
            .arg(QString::fromStdString(statisticsFile_.string()), QString::fromStdString(*why)));
  }
}

void GameHistory::resetStatistics() {
  // Clears lastCounted with the figures. counted_ is left as it is, so a game already counted does
  // not come back into the fresh record.
  statistics_ = {};
  keepStatistics();
  emit changed();
}

std::optional<std::string> GameHistory::savedGameText() const {
  // Nothing to save before the first move or after a win; given to the keeper, that removes the
  // file.
  if (!inProgress()) return std::nullopt;
  hostkit::SavedGame saved = hostkit::savedGameOf(journal_, secondsPlayed());
  saved.gameId = gameId_;
  saved.counted = counted_;
  return hostkit::toJson(saved);
}

bool GameHistory::saveForLater(QString* error) {
  // The write below holds the newest state, so a save still pending would only repeat it.
  saveSoon_.stop();
  const auto failure = savedGame_->keepNow(savedGameText());
  if (failure && error != nullptr) {
    *error =
        tr("cannot write the game to %1: %2")
            .arg(QString::fromStdString(savedGameFile_.string()), QString::fromStdString(*failure));
  }
  return !failure;
}

std::optional<QString> GameHistory::saveAs(const std::filesystem::path& file) const {
  const std::optional<std::string> text = savedGameText();
  if (!text) return tr("there is no game in progress to save");
  // Written on the caller's thread, so the outcome is known on return; a folder that does not
  // exist is reported, not made.
  if (const auto failure =
          hostkit::writeFileAtomically(file, *text, hostkit::MissingFolder::Refuse)) {
    return tr("cannot write the game to %1: %2")
        .arg(QString::fromStdString(file.string()), QString::fromStdString(*failure));
  }
  return std::nullopt;
}

std::optional<QString> GameHistory::load(std::int32_t hdc, const std::filesystem::path& file) {
  return loadGame(hdc, file).refused;
}

GameHistory::Loaded GameHistory::loadGame(std::int32_t hdc, const std::filesystem::path& file) {
  hostkit::SavedGame saved;
  try {
    saved = hostkit::readSavedGame(file);
  } catch (const hostkit::SavedGameUnread& e) {
    return {QString::fromStdString(e.what()), true};
  } catch (const hostkit::SavedGameError& e) {
    return {QString::fromStdString(e.what()), false};
  }
  // Only after the file has been read in full: a refused one returns above, with the game on the
  // table neither counted nor changed.
  endGameInProgress();
  // Taken out now, because saved is moved into the restore below.
  const double seconds = saved.secondsPlayed;
  const std::optional<std::string> gameId = saved.gameId;
  const bool counted = saved.counted;
  const automation::Status status =
      hostkit::restoreSavedGame(journal_, startReplay(hdc), std::move(saved));
  if (repaintTable_) repaintTable_();
  dealt_ = dealt_ || status == automation::kSuccess;
  if (status == automation::kSuccess) useStatisticsOfTheGame();
  won_ = game::foundationsComplete(session_.board());
  timeBonus_ = won_ ? game::timeBonus(journal_.rules(), seconds) : 0;
  secondsBefore_ = seconds;
  gameId_ = gameId.value_or(hostkit::newGameId());
  // The id catches a file written before its game was counted. Say game A is saved, then given up:
  // the file says not counted, but lastCounted names A, so finishing it after a load adds nothing.
  // The statistics of its rules must be in hand by now for this comparison.
  counted_ = counted || (gameId && gameId == statistics_.lastCounted);
  clock_.invalidate();
  // A resumed game's clock runs again from its first move after the resume.
  if (moveCount() > 0 && !won_) clock_.start();
  emit changed();
  if (status != automation::kSuccess) return {QStringLiteral("the saved game could not be dealt")};
  return {};
}

bool GameHistory::hasSavedGame() const {
  std::error_code error;
  // With an error code, exists does not throw; a path that cannot be checked counts as no saved
  // game.
  return std::filesystem::exists(savedGameFile_, error);
}

std::optional<QString> GameHistory::resume(std::int32_t hdc) {
  const Loaded loaded = loadGame(hdc, savedGameFile_);
  if (!loaded.refused) return std::nullopt;
  // Out of the way of the game saved next, never over an earlier one: a file that could not be
  // read may be sound, and is kept to be loaded again.
  const hostkit::SetAside aside =
      hostkit::setFileAside(savedGameFile_, loaded.unread ? ".unread" : ".refused");
  // The file could not be renamed, so the message gives the reason alone and names no kept copy.
  if (!aside.kept) return *loaded.refused;
  return tr("%1; it is kept as %2")
      .arg(*loaded.refused, QString::fromStdString(aside.kept->filename().string()));
}

}  // namespace kestrance::desktop
