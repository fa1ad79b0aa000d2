// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/double_click_rule.h"
#include "kestrance/automation/object.h"
#include "kestrance/cards/card_engine_object.h"
#include "kestrance/game/session.h"

namespace kestrance::hostkit {
class DealJournal;
}

namespace kestrance::web {

class CanvasRenderer;
class CardSlide;
class GameRecord;
class WebHostServices;

// The game as the page plays it: "Kestrance.GamePlay" created by its programmatic identifier and
// called late, by dispatch id, as every automation host calls it; the card engine "QCard.Class1"
// that the game creates is ours, registered in the module with the canvas renderer in place of a
// registry file and a library to load. A failed call is reported on the page's console; in debug
// builds the auditor checks the board against the engine after every call of a dealt game.
class WebGame {
 public:
  // The hdc under which the page's canvas is known to the engine.
  static constexpr std::int32_t kTableHdc = 1;

  WebGame();
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Numbered deals: deal N (0 <= N < hostkit::kDealCount) is the deck hostkit::numberedDeal(N),
  // the one the shuffle makes with the clock at N seconds from the ordered deck, dealt through the
  // session as the other hosts deal it, so a number names the same deal every time and
  // everywhere. dealFromClock deals the number of the time of day.
  void dealNumbered(std::int32_t number);
  void dealFromClock();
  // A number drawn at random, as the desktop window deals.
  void dealRandom();
  // A numbered deal the census proved winnable, drawn at random from the verdict table compiled
  // in (kestrance/solver/verdict_table.h); its number, or -1, dealing nothing, when the table
  // holds no winnable deal.
  std::int32_t dealWinnable();
  [[nodiscard]] std::int32_t dealNumber() const noexcept { return dealNumber_; }

  // Undo and redo of the moves since the deal (host/common/deal_journal.h).
  [[nodiscard]] bool canUndo() const;
  [[nodiscard]] bool canRedo() const;
  void undo();
  void redo();
  // The saved game and the statistics (game_record.h).
  [[nodiscard]] GameRecord& record() noexcept { return *record_; }
  // Resumes a saved game's text; why not when it is refused (the table then stays as it was).
  [[nodiscard]] std::optional<std::string> resume(std::string_view text);
  // The moves that made the table since the deal.
  [[nodiscard]] std::size_t moveCount() const;

  // A right-click at a table point: the card there goes to its foundation, as a double-click's.
  void rightClick(float x, float y);
  // The keys (card_keys.h): Enter on the focused pile, a card held from `held` or not; returns
  // the pile held afterwards. toFoundation sends a pile's top card home (F, Up).
  std::int16_t activate(std::int16_t focus, std::int16_t held);
  void toFoundation(std::int16_t pile);

  // One move of the auto-finish (auto_finish.h): 1 when it made one, 0 when the table is not one
  // to finish, -1 when the solver finds no line (the finish stops).
  int finishStep();

  // The solver's next move from the board (hint.h).
  [[nodiscard]] std::string hint() const;

  void showInstructions();
  void showSettings();
  // Button and Shift as a form reports them: 1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt.
  void mouseDown(float x, float y, std::int16_t button, std::int16_t shift);
  // A press that the page's timing and distance call the second of a double-click: the game gets
  // Form_DblClick when it lands on the card of the press before with the table unchanged since
  // (host/common/double_click_rule.h), else it is a press. True for a double-click.
  bool secondPress(float x, float y, std::int16_t button, std::int16_t shift);
  void mouseMove(float x, float y, std::int16_t button, std::int16_t shift);
  void mouseUp(float x, float y, std::int16_t button, std::int16_t shift);
  void doubleClick();

  // The winning display: whether it still has cards to fly, and one step of it.
  [[nodiscard]] bool winDisplayShowing() const;
  bool tickWinDisplay();
  // The canvas was resized or changed its pixel density: show the whole table on it again.
  void canvasChanged();
  // The table has a new size: the game in play laid out for it again (the deck dealt and every
  // move replayed, the history kept). False before the first deal.
  bool layOutAgain();

  // The card slide (card_slide.h), after every call that may have moved cards: 2 when cards
  // start to slide, 1 while a slide goes on, 0 for none. A frame at `progress` (0 to 1) of its
  // time, and every card landed at once.
  int slideAfterChange(bool enabled);
  void slideFrame(double progress);
  void landSlide();

  void setFixedClock(std::optional<float> seconds);
  // The table as the engine holds it, for the page's tests and hooks (board_json.h).
  [[nodiscard]] const cards::CardEngineObject* cardEngine() const;

 private:
  enum class Method : std::size_t {
    InitializeGame,
    MouseDown,
    MouseMove,
    MouseUp,
    DblClick,
    Instructions,
    Settings,
  };
  void call(Method method, std::span<automation::Value> args);
  void mouse(Method method, float x, float y, std::int16_t button, std::int16_t shift);
  void sessionCall(std::string_view what, automation::Status status);
  void perform(std::string_view what, const game::Move& move);
  [[nodiscard]] std::int16_t idAt(float x, float y) const;
  void auditAfterCall(std::string_view method, bool endsGesture) const;

  std::shared_ptr<CanvasRenderer> renderer_;
  std::shared_ptr<WebHostServices> services_;
  std::weak_ptr<cards::CardEngineObject> engine_;
  automation::ObjectRef game_;
  std::array<automation::DispId, 7> ids_{};
  game::Session session_;
  std::unique_ptr<hostkit::DealJournal> journal_;
  hostkit::DoubleClickRule doubleClicks_;
  std::unique_ptr<GameRecord> record_;
  std::unique_ptr<CardSlide> slide_;
  bool dealt_ = false;
  std::int32_t dealNumber_ = -1;
};

}  // namespace kestrance::web
