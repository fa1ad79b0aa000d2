// SPDX-License-Identifier: MIT
#include "cli/session.h"

#include <stdexcept>
#include <utility>

#include "cli/cli_host_services.h"
#include "cli/tracing_object.h"
#include "common/cards/table_engine_view.h"
#include "common/numbered_deal.h"
#include "common/saved_game.h"
#include "kestrance/automation/creation.h"
#include "kestrance/cards/identity.h"

namespace kestrance::cli {

// Drives one game for a text-fed host: each event goes to the component or the journal, and its
// status passes through after(), which may audit the board and throw. The engine comes from the
// factory registered under cards::kProgId, so table() and the audits see the latest one it made.
// dealt_ opens the way to audits, saving, undo, redo and restart; a deal or load sets it from its
// status, a successful initializeGame() clears it. The constructor sets the rules before it
// installs or registers anything process-wide, so a throw over refused rules leaves neither
// behind. The destructor undoes both.
Session::Session(SessionOptions options, std::ostream& messages, std::ostream& trace)
    : options_(options),
      trace_(trace),
      services_(
          std::make_shared<CliHostServices>(options.screenWidthPixels, options.clock, messages)) {
  game::Session::unload();
  journal_ = std::make_unique<hostkit::DealJournal>(gameSession_);
  // Every deal of the run, mnuDeal_Click's included, is played under the rules asked for.
  if (gameSession_.setRules(options_.rules) != automation::kSuccess) {
    throw std::invalid_argument("the rules asked for are not a set a player can choose");
  }
  previousServices_ = platform::installHostServices(services_);
  // The engine draws nothing: a picture of the table is painted from its model when asked for.
  automation::registerClass(std::string(cards::kProgId), [this]() -> automation::ObjectRef {
    // engine_ shares ownership of the engine, so the host can read its model even when the
    // component is given only the tracing wrapper. A later creation replaces it.
    engine_ = std::make_shared<cards::CardEngineObject>(nullptr);
    if (options_.tracing == Tracing::EveryEngineCall) {
      return std::make_shared<TracingObject>(engine_, trace_);
    }
    return engine_;
  });
}

Session::~Session() {
  journal_.reset();
  // The factory captures this, so it has to be gone before the members it uses are destroyed.
  automation::unregisterClass(cards::kProgId);
  game::Session::unload();
  platform::installHostServices(previousServices_);
}

const cards::TableModel* Session::table() const noexcept {
  return engine_ ? &engine_->model() : nullptr;
}

void Session::setClock(std::optional<float> clock) {
  options_.clock = clock;
  services_->setClock(clock);
}

std::optional<std::string> Session::auditFindings(audit::Moment moment) const {
  if (!dealt_ || !engine_) return std::nullopt;
  return audit::auditBoard(gameSession_.board(), hostkit::TableEngineView(engine_->model()),
                           moment);
}

// The status is handed back unchanged, and a failed call is audited too. A release that fails
// (Always) is judged as GestureEnded, while a restart that fails (OnSuccess) is judged as
// BetweenCalls.
Status Session::after(std::string_view method, Status status, Ends ends) {
  if (options_.auditing == Auditing::AfterEveryCall) {
    const bool ended =
        ends == Ends::Always || (ends == Ends::OnSuccess && status == automation::kSuccess);
    if (auto finding =
            auditFindings(ended ? audit::Moment::GestureEnded : audit::Moment::BetweenCalls)) {
      throw BrokenInvariant("broken invariant after " + std::string(method) + ": " + *finding);
    }
  }
  return status;
}

Status Session::initializeGame() {
  const Status status = game_.InitializeGame();
  // A new engine and empty piles: nothing to audit until the next deal.
  if (status == automation::kSuccess) dealt_ = false;
  return after("InitializeGame", status, Ends::OnSuccess);
}

Status Session::deal() {
  // The number is taken out before the deal is tried, so even a failed numbered deal uses it up
  // and the next call goes to mnuDeal_Click.
  const std::optional<int> number = std::exchange(options_.dealNumber, std::nullopt);
  const Status status =
      number ? gameSession_.deal(kHdc, hostkit::numberedDeal(*number)) : game_.mnuDeal_Click(kHdc);
  // A deal that fails part-way leaves a table that no rule made.
  dealt_ = status == automation::kSuccess;
  // After a failed deal the journal keeps its old moves, but with dealt_ false, undo, redo,
  // restart and save do not reach them.
  if (dealt_) journal_->startFromBoard(number);
  secondsPlayed_ = 0;
  return after("mnuDeal_Click", status, Ends::OnSuccess);
}

Status Session::undo() {
  if (!dealt_) return automation::kSuccess;
  // With nothing to undo nothing is dealt again: a press under way goes on, sound. Otherwise undo,
  // restart and load deal the deck again, which ends any gesture; redo makes one move.
  if (!journal_->canUndo()) return after("undo", journal_->undo(kHdc), Ends::Never);
  return after("undo", journal_->undo(kHdc), Ends::OnSuccess);
}

Status Session::redo() {
  if (!dealt_) return automation::kSuccess;
  return after("redo", journal_->redo(kHdc));
}

Status Session::restart() {
  if (!dealt_) return automation::kSuccess;
  return after("restart", journal_->restart(kHdc), Ends::OnSuccess);
}

void Session::save(const std::filesystem::path& path) const {
  if (!dealt_) throw hostkit::SavedGameError("no game is dealt: nothing to save");
  hostkit::writeSavedGame(path, hostkit::savedGameOf(*journal_, secondsPlayed_),
                          hostkit::MissingFolder::Refuse);
}

Status Session::load(const std::filesystem::path& path) {
  hostkit::SavedGame saved = hostkit::readSavedGame(path);
  if (!engine_) {
    // Only a session without an engine is initialized here; a load in mid-game keeps the engine it
    // has.
    if (const Status status = initializeGame(); status != automation::kSuccess) return status;
  }
  // Copied now because saved is moved from in the next step.
  const double seconds = saved.secondsPlayed;
  const Status status = hostkit::restoreSavedGame(*journal_, kHdc, std::move(saved));
  dealt_ = status == automation::kSuccess;
  secondsPlayed_ = seconds;
  return after("load", status, Ends::OnSuccess);
}

Status Session::shuffle(std::int16_t nDeckSize) {
  return after("Shuffle", game_.Shuffle(nDeckSize));
}

Status Session::press(float x, float y, std::int16_t button, std::int16_t shift) {
  button_ = button;
  shift_ = shift;
  // The handler gets local copies, so button_ and shift_ keep the values of the press for the
  // moves and the release that follow, whatever it does to its arguments.
  std::int16_t b = button, s = shift;
  return after("Form_MouseDown", game_.Form_MouseDown(kHdc, b, s, x, y));
}

Status Session::move(float x, float y) {
  std::int16_t b = button_, s = shift_;
  return after("Form_MouseMove", game_.Form_MouseMove(kHdc, b, s, x, y));
}

Status Session::release(float x, float y) {
  std::int16_t b = button_, s = shift_;
  // A release ends the gesture even when it fails.
  return after("Form_MouseUp", game_.Form_MouseUp(kHdc, b, s, x, y), Ends::Always);
}

Status Session::doubleClick() { return after("Form_DblClick", game_.Form_DblClick(kHdc)); }

Status Session::instructions() {
  return after("mnuInstructions_Click", game_.mnuInstructions_Click(kHdc));
}

Status Session::settings() { return after("mnuSettings_Click", game_.mnuSettings_Click(kHdc)); }

}  // namespace kestrance::cli
