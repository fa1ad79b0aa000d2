// SPDX-License-Identifier: MIT
#include "game_record.h"

#include <emscripten/emscripten.h>

#include "common/deal_journal.h"
#include "common/saved_game.h"
#include "common/statistics_file.h"
#include "kestrance/game/board.h"
#include "kestrance/game/session.h"

namespace kestrance::web {

GameRecord::GameRecord(game::Session& session, hostkit::DealJournal& journal)
    : session_(session), journal_(journal) {}

bool GameRecord::inProgress() const {
  // Undoing every move leaves the game in progress, as the moves can be redone. After a counted
  // win is undone, counted_ stays true, so giving the game up then adds no loss.
  return (journal_.canUndo() || journal_.canRedo()) && !won_ && !counted_;
}

double GameRecord::secondsPlayed() const {
  // Milliseconds become seconds here: 30 s before and 5000 ms on the clock give 35.
  return secondsBefore_ + (clockStart_ ? (emscripten_get_now() - *clockStart_) / 1000.0 : 0);
}

void GameRecord::endGameInProgress() {
  // The journal must still hold the old game, since inProgress reads its moves.
  if (inProgress()) statistics_.recordLoss();
}

void GameRecord::started(double secondsBefore) {
  secondsBefore_ = secondsBefore;
  clockStart_.reset();
  won_ = game::foundationsComplete(session_.board());
  // A game that is already complete when it starts is taken as counted, so it adds no win.
  counted_ = won_;
  // With no moves to undo, as after a fresh deal, the clock waits for moved().
  if (journal_.canUndo() && !won_) clockStart_ = emscripten_get_now();
}

void GameRecord::moved() {
  if (won_) return;
  if (!clockStart_) clockStart_ = emscripten_get_now();
  if (!game::foundationsComplete(session_.board())) return;
  won_ = true;
  // The sum needs clockStart_, so it is taken before the reset; the time then stands still while
  // the game is won.
  secondsBefore_ = secondsPlayed();
  clockStart_.reset();
  if (!counted_) {
    statistics_.recordWin(secondsBefore_, static_cast<std::int64_t>(journal_.moves().size()));
    counted_ = true;
  }
}

void GameRecord::replayed() {
  if (!won_ || game::foundationsComplete(session_.board())) return;
  won_ = false;
  // secondsBefore_ holds the time up to the win, so the time spent on the won table is left out.
  clockStart_ = emscripten_get_now();
}

std::string GameRecord::savedGameText() const {
  if (!journal_.canUndo() && !journal_.canRedo()) return {};
  if (won_) return {};
  return gameText();
}

std::string GameRecord::gameText() const {
  hostkit::SavedGame saved;
  saved.dealNumber = journal_.dealNumber();
  saved.deck = journal_.deck();
  saved.moves.assign(journal_.moves().begin(), journal_.moves().end());
  saved.undone.assign(journal_.undone().begin(), journal_.undone().end());
  saved.secondsPlayed = secondsPlayed();
  return hostkit::toJson(saved);
}

std::optional<std::string> GameRecord::resume(std::int32_t hdc, std::string_view text) {
  hostkit::SavedGame saved;
  try {
    saved = hostkit::parseSavedGame(text);
  } catch (const hostkit::SavedGameError& e) {
    return e.what();
  }
  if (journal_.restore(hdc, saved.dealNumber, saved.deck, std::move(saved.moves),
                       std::move(saved.undone), saved.rules) != automation::kSuccess) {
    return "it could not be dealt";
  }
  // Reached only after a successful restore, so a refused text leaves the clock and the flags
  // alone.
  started(saved.secondsPlayed);
  return std::nullopt;
}

std::string GameRecord::statisticsText() const { return hostkit::toJson(statistics_); }

std::optional<std::string> GameRecord::readStatistics(std::string_view text) {
  std::string why;
  if (auto read = hostkit::statisticsFromJson(text, &why)) {
    statistics_ = *read;
    return std::nullopt;
  }
  statistics_ = {};
  return why;
}

}  // namespace kestrance::web
