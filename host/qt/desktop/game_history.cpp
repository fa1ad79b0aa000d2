#include "desktop/game_history.h"

#include <system_error>
#include <utility>

#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"
#include "kestrance/game/scoring.h"
#include "kestrance/game/session.h"

namespace kestrance::desktop {

namespace {

// Renames a file that cannot be used out of the way of the next start, "<name><suffix>", kept for
// a look; why not, when it could not be.
std::optional<std::string> setAside(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path aside = file;
  aside += suffix;
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace

GameHistory::GameHistory(game::Session& session, std::filesystem::path statisticsFile,
                         std::filesystem::path savedGameFile, QObject* parent)
    : QObject(parent),
      session_(session),
      journal_(session),
      defaultStatisticsFile_(statisticsFile),
      statisticsFile_(std::move(statisticsFile)),
      savedGameFile_(std::move(savedGameFile)) {
  readStatistics();
  journal_.setListener([this] {
    if (alsoTell_ != nullptr && !journal_.moves().empty()) {
      alsoTell_->moved(session_.board(), journal_.moves().back());
    }
    afterMove();
  });
}

GameHistory::~GameHistory() = default;

automation::Status GameHistory::deal(std::int32_t hdc, int number) {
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
    useStatisticsOfTheGame();
  }
  won_ = false;
  timeBonus_ = 0;
  secondsBefore_ = 0;
  clock_.invalidate();
  emit changed();
}

void GameHistory::alsoTell(game::MoveObserver* observer) {
  alsoTell_ = observer;
  // Whoever observed since, the journal hears the moves again.
  session_.observe(&journal_);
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

automation::Status GameHistory::shown(automation::Status status) {
  if (repaintTable_) repaintTable_();
  emit changed();
  return status;
}

automation::Status GameHistory::undo(std::int32_t hdc) {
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
  std::vector<game::Move> moves(journal_.moves().begin(), journal_.moves().end());
  std::vector<game::Move> undone(journal_.undone().begin(), journal_.undone().end());
  return shown(journal_.restore(startReplay(hdc), journal_.dealNumber(), journal_.deck(),
                                std::move(moves), std::move(undone), journal_.rules()));
}

double GameHistory::secondsPlayed() const {
  return secondsBefore_ + (clock_.isValid() ? static_cast<double>(clock_.elapsed()) / 1000.0 : 0);
}

void GameHistory::afterMove() {
  if (!clock_.isValid() && !won_) clock_.start();
  if (!won_ && game::foundationsComplete(session_.board())) {
    won_ = true;
    secondsBefore_ = secondsPlayed();
    clock_.invalidate();
    timeBonus_ = game::timeBonus(journal_.rules(), secondsBefore_);
    statistics_.recordWin(secondsBefore_, static_cast<std::int64_t>(moveCount()));
    bankScore();
    keepStatistics();
  }
  emit changed();
}

void GameHistory::endGameInProgress() {
  if (!inProgress()) return;
  statistics_.recordLoss();
  bankScore();
  keepStatistics();
}

std::int32_t GameHistory::score() const {
  if (!session_.board().PileCount.hasStorage()) return 0;
  return session_.board().score + (won_ ? timeBonus_ : 0);
}

void GameHistory::bankScore() {
  if (journal_.rules().scoring == game::Scoring::Vegas) statistics_.bank += score();
}

void GameHistory::useStatisticsOfTheGame() {
  const std::string key = game::statisticsKey(journal_.rules());
  std::filesystem::path file = defaultStatisticsFile_;
  if (key != game::statisticsKey(game::Rules{})) {
    file.replace_filename(defaultStatisticsFile_.stem().string() + "-" + key +
                          defaultStatisticsFile_.extension().string());
  }
  if (file == statisticsFile_) return;
  statisticsFile_ = file;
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
  if (const auto failed = setAside(statisticsFile_, ".damaged")) {
    statisticsFileKept_ = false;
    statisticsRefused_ =
        tr("the statistics cannot be used: %1; %2 could not be renamed aside (%3), so it is left "
           "as it is and the figures of this session are not kept")
            .arg(why, name, QString::fromStdString(*failed));
  } else {
    statisticsRefused_ =
        tr("the statistics cannot be used: %1; the file is kept as %2.damaged and the figures "
           "start from nothing")
            .arg(why, name);
  }
}

void GameHistory::keepStatistics() {
  if (!statisticsFileKept_) return;
  if (const auto why = hostkit::writeStatistics(statisticsFile_, statistics_)) {
    emit failed(
        tr("the statistics could not be written to %1: %2")
            .arg(QString::fromStdString(statisticsFile_.string()), QString::fromStdString(*why)));
  }
}

void GameHistory::resetStatistics() {
  statistics_ = {};
  keepStatistics();
  emit changed();
}

bool GameHistory::saveForLater(QString* error) {
  std::error_code ignored;
  if (!inProgress()) {
    std::filesystem::remove(savedGameFile_, ignored);
    return true;
  }
  hostkit::SavedGame saved;
  saved.dealNumber = journal_.dealNumber();
  saved.deck = journal_.deck();
  saved.rules = journal_.rules();
  saved.moves.assign(journal_.moves().begin(), journal_.moves().end());
  saved.undone.assign(journal_.undone().begin(), journal_.undone().end());
  saved.secondsPlayed = secondsPlayed();
  try {
    hostkit::writeSavedGame(savedGameFile_, saved);
    return true;
  } catch (const hostkit::SavedGameError& e) {
    if (error != nullptr) *error = QString::fromStdString(e.what());
    return false;
  }
}

std::optional<QString> GameHistory::load(std::int32_t hdc, const std::filesystem::path& file) {
  hostkit::SavedGame saved;
  try {
    saved = hostkit::readSavedGame(file);
  } catch (const hostkit::SavedGameError& e) {
    return QString::fromStdString(e.what());
  }
  endGameInProgress();
  const automation::Status status =
      journal_.restore(startReplay(hdc), saved.dealNumber, saved.deck, std::move(saved.moves),
                       std::move(saved.undone), saved.rules);
  if (repaintTable_) repaintTable_();
  dealt_ = dealt_ || status == automation::kSuccess;
  if (status == automation::kSuccess) useStatisticsOfTheGame();
  won_ = game::foundationsComplete(session_.board());
  timeBonus_ = won_ ? game::timeBonus(journal_.rules(), saved.secondsPlayed) : 0;
  secondsBefore_ = saved.secondsPlayed;
  clock_.invalidate();
  // A resumed game's clock runs again from its first move after the resume.
  if (moveCount() > 0 && !won_) clock_.start();
  emit changed();
  if (status != automation::kSuccess) return QStringLiteral("the saved game could not be dealt");
  return std::nullopt;
}

bool GameHistory::hasSavedGame() const {
  std::error_code error;
  return std::filesystem::exists(savedGameFile_, error);
}

std::optional<QString> GameHistory::resume(std::int32_t hdc) {
  auto refused = load(hdc, savedGameFile_);
  if (refused) (void)setAside(savedGameFile_, ".refused");
  return refused;
}

}  // namespace kestrance::desktop
