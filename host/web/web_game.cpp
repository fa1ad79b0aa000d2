// SPDX-License-Identifier: MIT
#include "web_game.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "auto_finish.h"
#include "canvas_renderer.h"
#include "card_keys.h"
#include "card_slide.h"
#include "common/deal_journal.h"
#include "common/foundation_move.h"
#include "common/numbered_deal.h"
#include "common/pile_at.h"
#include "game_record.h"
#include "hint.h"
#include "kestrance/automation/creation.h"
#include "kestrance/automation/errors.h"
#include "kestrance/automation/status.h"
#include "kestrance/cards/identity.h"
#include "kestrance/component/identity.h"
#include "kestrance/component/registration.h"
#include "kestrance/solver/verdict_table.h"
#include "page_bridge.h"
#include "web_host_services.h"

#ifdef KESTRANCE_WEB_AUDIT
#include "table_audit.h"
#endif

namespace kestrance::web {

namespace {

using automation::Value;

// The names of the methods that WebGame::Method lists, in its order.
constexpr std::array<std::string_view, 7> kMethodNames{
    "InitializeGame", "Form_MouseDown",        "Form_MouseMove",   "Form_MouseUp",
    "Form_DblClick",  "mnuInstructions_Click", "mnuSettings_Click"};

void reportError(const std::string& message) { kestrance_report_error(message.c_str()); }

// Both failure paths, call and sessionCall, build their text here, so the page's console shows one
// form, such as "error 13, Type mismatch".
std::string failureText(std::int32_t number, std::string_view description) {
  return "error " + std::to_string(number) + ", " + std::string(description);
}

}  // namespace

// The order of the steps matters: the services and the card engine's class are in place before the
// game is created, and InitializeGame runs last, once the dispatch ids are known.
WebGame::WebGame()
    : renderer_(std::make_shared<CanvasRenderer>(kTableHdc)),
      services_(std::make_shared<WebHostServices>()) {
  platform::installHostServices(services_);
  // The factory keeps only a weak reference, so the engine lives as long as its creator holds it.
  // Each new engine replaces the one watched here, and users of engine_ must lock it and allow for
  // null.
  automation::registerClass(std::string(cards::kProgId), [this]() -> automation::ObjectRef {
    auto engine = std::make_shared<cards::CardEngineObject>(renderer_);
    engine_ = engine;
    return engine;
  });
  registerGamePlayClass();
  journal_ = std::make_unique<hostkit::DealJournal>(session_);
  record_ = std::make_unique<GameRecord>(session_, *journal_);
  slide_ = std::make_unique<CardSlide>(*renderer_, kTableHdc);
  // Set after record_ exists, because the listener dereferences it whenever the journal reports a
  // move.
  journal_->setListener([this] { record_->moved(); });
  game_ = automation::createObject(identity::kProgId);
  // The ids are looked up once and stored by position, so ids_, kMethodNames and the Method enum
  // must keep the same order and length.
  for (std::size_t i = 0; i < kMethodNames.size(); ++i) ids_[i] = game_->idOfName(kMethodNames[i]);
  call(Method::InitializeGame, {});
}

// The record was built on the journal and goes first. The registered factory captures this object,
// so it must be unregistered before the object is gone.
WebGame::~WebGame() {
  record_.reset();
  journal_.reset();
  automation::unregisterClass(cards::kProgId);
  platform::installHostServices(nullptr);
}

// Late-bound calls all pass through here. A RuntimeError is reported and goes no further, so the
// page's entry point returns normally, and the audit runs after a failed call too.
void WebGame::call(Method method, std::span<Value> args) {
  const auto index = static_cast<std::size_t>(method);
  bool succeeded = true;
  try {
    game_->invoke(ids_[index], args);
  } catch (const automation::RuntimeError& error) {
    succeeded = false;
    reportError(std::string(kMethodNames[index]) +
                " failed: " + failureText(error.number(), error.description()));
  }
  // A new engine and empty piles: nothing to audit until the next deal.
  if (method == Method::InitializeGame && succeeded) dealt_ = false;
  // A release ends the gesture even when it fails.
  const bool endsGesture = method == Method::MouseUp;
  auditAfterCall(kMethodNames[index], endsGesture);
}

// The game in progress is closed while its board and journal still stand. The journal then starts
// from the newly dealt board, and the record starts last, on top of that journal.
void WebGame::dealNumbered(std::int32_t number) {
  record_->endGameInProgress();
  // The deck the shuffle makes at that second, dealt as the desktop and the headless host deal it.
  const automation::Status status = session_.deal(kTableHdc, hostkit::numberedDeal(number));
  if (status == automation::kSuccess) dealt_ = true;
  sessionCall("deal", status);
  journal_->startFromBoard(number);
  dealNumber_ = number;
  record_->started();
}

void WebGame::dealRandom() { dealNumbered(hostkit::randomDealNumber()); }

std::int32_t WebGame::dealWinnable() {
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937 random{std::random_device{}()};
  const std::optional<int> deal = solver::winnableDealIn(solver::shippedVerdicts(), random());
  if (!deal) return -1;
  dealNumbered(*deal);
  return *deal;
}

// On success the deal number comes from the journal, or is -1 when the journal has none. A refusal
// leaves dealt_ and dealNumber_ alone.
std::optional<std::string> WebGame::resume(std::string_view text) {
  auto refused = record_->resume(kTableHdc, text);
  if (!refused) {
    dealt_ = true;
    dealNumber_ = journal_->dealNumber().value_or(-1);
  }
  auditAfterCall("resume", true);
  return refused;
}

void WebGame::dealFromClock() {
  constexpr std::int32_t kSecondsPerDay = hostkit::kDealCount;
  const auto seconds = static_cast<std::int32_t>(std::floor(services_->secondsSinceMidnight()));
  // The remainder in C++ keeps the sign of the dividend, so the second step brings it into range:
  // with N seconds in a day, -1 gives N - 1, and N itself gives 0.
  dealNumbered(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

std::size_t WebGame::moveCount() const { return journal_->moves().size(); }

bool WebGame::canUndo() const { return journal_->canUndo(); }
bool WebGame::canRedo() const { return journal_->canRedo(); }

void WebGame::undo() {
  sessionCall("undo", journal_->undo(kTableHdc));
  record_->replayed();
}
void WebGame::redo() { sessionCall("redo", journal_->redo(kTableHdc)); }

void WebGame::perform(std::string_view what, const game::Move& move) {
  sessionCall(what, session_.perform(kTableHdc, move));
}

// A point that yields no foundation move needs no check here, since toFoundation then does
// nothing.
void WebGame::rightClick(float x, float y) {
  toFoundation(hostkit::pileAt(session_.board(), x, y));
}

void WebGame::toFoundation(std::int16_t pile) {
  if (const auto move = hostkit::foundationMoveFrom(session_.board(), pile)) {
    perform("to foundation", *move);
  }
}

std::int16_t WebGame::activate(std::int16_t focus, std::int16_t held) {
  // The web:: qualifier is needed, because the member of the same name hides the free function.
  // That function only chooses the action; the move is made through the session below.
  const KeyAction action = web::activate(session_.board(), focus, held);
  if (action.move) perform("key", *action.move);
  return action.held;
}

// The board is examined afresh at each step, so nothing is kept between calls. A move that the
// session refuses also gives -1, after its error is reported.
int WebGame::finishStep() {
  if (!readyToFinish(session_.board())) return 0;
  const std::optional<game::Move> move = finishingMove(session_.board());
  if (!move) return -1;
  const automation::Status status = session_.perform(kTableHdc, *move);
  sessionCall("auto-finish", status);
  return status == automation::kSuccess ? 1 : -1;
}

std::string WebGame::hint() const { return hintJson(session_.board()); }

// Takes the status of a session or journal call already made, and must follow it directly, while
// lastError still describes that call. With no error recorded, a status of 0x800A0005 gives number
// 5 and its standard description.
void WebGame::sessionCall(std::string_view what, automation::Status status) {
  if (status != automation::kSuccess) {
    const automation::ErrorInfo& error = automation::lastError();
    // A failure without a recorded error still carries its number in the status's low word.
    const auto number =
        error.number != 0 ? error.number : static_cast<std::int32_t>(status & 0xFFFFU);
    reportError(std::string(what) + " failed: " +
                failureText(number, error.number != 0 ? std::string_view(error.description)
                                                      : automation::standardDescription(number)));
  }
  // A session call is complete in itself, not a step of a drag, so the board is audited as after a
  // gesture.
  auditAfterCall(what, true);
}

void WebGame::showInstructions() {
  std::array<Value, 1> args{Value(kTableHdc)};
  call(Method::Instructions, args);
}

void WebGame::showSettings() {
  std::array<Value, 1> args{Value(kTableHdc)};
  call(Method::Settings, args);
}

// The button, shift and position go by reference to this function's own parameters, which outlive
// the call; the page's values are not affected.
void WebGame::mouse(Method method, float x, float y, std::int16_t button, std::int16_t shift) {
  std::array<Value, 5> args{Value(kTableHdc), Value::ref(button), Value::ref(shift), Value::ref(x),
                            Value::ref(y)};
  call(method, args);
}

void WebGame::mouseDown(float x, float y, std::int16_t button, std::int16_t shift) {
  // Noted before the game handles the press, so that the rule sees the board and the card as the
  // player pressed them.
  doubleClicks_.pressed(session_.board(), idAt(x, y));
  mouse(Method::MouseDown, x, y, button, shift);
}

bool WebGame::secondPress(float x, float y, std::int16_t button, std::int16_t shift) {
  if (!doubleClicks_.isDoubleClick(session_.board(), idAt(x, y))) {
    mouseDown(x, y, button, shift);
    return false;
  }
  // Without this, a third quick press could pair with the one just used and count as another
  // double-click.
  doubleClicks_.forget();
  doubleClick();
  return true;
}

// Gives 0, which is no card or slot id, when there is no engine.
std::int16_t WebGame::idAt(float x, float y) const {
  const auto engine = engine_.lock();
  if (!engine) return 0;
  // Card and slot ids are 1 to 126.
  return static_cast<std::int16_t>(engine->model().topmostEnabledAt({x, y}));
}

void WebGame::mouseMove(float x, float y, std::int16_t button, std::int16_t shift) {
  mouse(Method::MouseMove, x, y, button, shift);
}

void WebGame::mouseUp(float x, float y, std::int16_t button, std::int16_t shift) {
  // A block let go where the player put it: the move it makes lands it there, with no slide.
  if (const auto engine = engine_.lock()) slide_->droppedByHand(engine->model().held().cards());
  mouse(Method::MouseUp, x, y, button, shift);
}

void WebGame::doubleClick() {
  std::array<Value, 1> args{Value(kTableHdc)};
  call(Method::DblClick, args);
}

bool WebGame::winDisplayShowing() const {
  const auto engine = engine_.lock();
  if (!engine) return false;
  const cards::WinCascade& display = engine->model().winDisplay();
  return display.isRunning() && !display.hasFinished();
}

bool WebGame::tickWinDisplay() {
  const auto engine = engine_.lock();
  return engine && engine->tickWinDisplay();
}

void WebGame::canvasChanged() {
  // The renderer must forget first, or it could take pictures as already on a canvas that has lost
  // them.
  renderer_->forgetShown();
  if (const auto engine = engine_.lock()) engine->repaint(kTableHdc);
}

bool WebGame::layOutAgain() {
  if (!dealt_) return false;
  renderer_->forgetShown();
  // Copies, because restore rebuilds the very journal that these lists belong to.
  std::vector<game::Move> moves(journal_->moves().begin(), journal_->moves().end());
  std::vector<game::Move> undone(journal_->undone().begin(), journal_->undone().end());
  sessionCall("layout", journal_->restore(kTableHdc, journal_->dealNumber(), journal_->deck(),
                                          std::move(moves), std::move(undone), journal_->rules()));
  return true;
}

int WebGame::slideAfterChange(bool enabled) {
  const auto engine = engine_.lock();
  if (!engine || !dealt_) return 0;
  // A new deal, or a game resumed from its record, has no move and nothing to redo.
  const bool newGame = !journal_->canUndo() && !journal_->canRedo();
  const auto size = renderer_->tableSize(kTableHdc).value_or(cards::Size{});
  return static_cast<int>(
      slide_->tableChanged(engine->model(), journal_->deck(), newGame, size, enabled));
}

void WebGame::slideFrame(double progress) {
  if (const auto engine = engine_.lock()) slide_->frame(engine->model(), progress);
}

void WebGame::landSlide() {
  if (const auto engine = engine_.lock()) slide_->finish(engine->model());
}

void WebGame::setFixedClock(std::optional<float> seconds) { services_->setFixedClock(seconds); }

// The temporary lock ends with this statement, so the pointer holds nothing alive. Use it at once
// and don't keep it across a call that may replace the engine.
const cards::CardEngineObject* WebGame::cardEngine() const { return engine_.lock().get(); }

// Does nothing unless KESTRANCE_WEB_AUDIT is defined. Calls within a gesture are checked as
// BetweenCalls, since cards may still be held then.
void WebGame::auditAfterCall([[maybe_unused]] std::string_view method,
                             [[maybe_unused]] bool endsGesture) const {
#ifdef KESTRANCE_WEB_AUDIT
  const auto engine = engine_.lock();
  if (!dealt_ || !engine) return;
  const auto moment = endsGesture ? audit::Moment::GestureEnded : audit::Moment::BetweenCalls;
  if (const auto broken = auditTable(engine->model(), moment)) {
    reportError("audit after " + std::string(method) + ": " + *broken);
  }
#endif
}

}  // namespace kestrance::web
