// SPDX-License-Identifier: MIT
// The WebAssembly module's entry points, which page.js calls: one game, created when the page
// starts it, and the table's state as JSON for the page's tests.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "board_json.h"
#include "game_record.h"
#include "kestrance/game/contract.h"
#include "web_game.h"

namespace {

std::unique_ptr<kestrance::web::WebGame>& game() {
  static std::unique_ptr<kestrance::web::WebGame> instance;
  return instance;
}

std::int16_t int16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kestrance_card_width() { return kestrance::game::kCardPixelWidth; }
EMSCRIPTEN_KEEPALIVE int kestrance_card_height() { return kestrance::game::kCardPixelHeight; }

EMSCRIPTEN_KEEPALIVE void kestrance_start() {
  if (!game()) game() = std::make_unique<kestrance::web::WebGame>();
}

EMSCRIPTEN_KEEPALIVE void kestrance_deal() { game()->dealFromClock(); }
EMSCRIPTEN_KEEPALIVE void kestrance_deal_random() { game()->dealRandom(); }
EMSCRIPTEN_KEEPALIVE void kestrance_deal_number(int number) { game()->dealNumbered(number); }
// The deal's number, or -1 when no deal was dealt (web_game.h).
EMSCRIPTEN_KEEPALIVE int kestrance_deal_winnable() { return game()->dealWinnable(); }
EMSCRIPTEN_KEEPALIVE int kestrance_current_deal() { return game()->dealNumber(); }

EMSCRIPTEN_KEEPALIVE void kestrance_undo() { game()->undo(); }
EMSCRIPTEN_KEEPALIVE void kestrance_redo() { game()->redo(); }
EMSCRIPTEN_KEEPALIVE int kestrance_can_undo() { return game()->canUndo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int kestrance_can_redo() { return game()->canRedo() ? 1 : 0; }

// Valid until the next call (hint.h).
EMSCRIPTEN_KEEPALIVE const char* kestrance_hint() {
  static std::string text;
  text = game()->hint();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void kestrance_right_click(float x, float y) { game()->rightClick(x, y); }
EMSCRIPTEN_KEEPALIVE int kestrance_activate(int focus, int held) {
  return game()->activate(int16(focus), int16(held));
}
EMSCRIPTEN_KEEPALIVE void kestrance_to_foundation(int pile) { game()->toFoundation(int16(pile)); }
EMSCRIPTEN_KEEPALIVE int kestrance_finish_step() { return game()->finishStep(); }
EMSCRIPTEN_KEEPALIVE void kestrance_instructions() { game()->showInstructions(); }
EMSCRIPTEN_KEEPALIVE void kestrance_settings() { game()->showSettings(); }

EMSCRIPTEN_KEEPALIVE void kestrance_mouse_down(float x, float y, int button, int shift) {
  game()->mouseDown(x, y, int16(button), int16(shift));
}
EMSCRIPTEN_KEEPALIVE void kestrance_mouse_move(float x, float y, int button, int shift) {
  game()->mouseMove(x, y, int16(button), int16(shift));
}
EMSCRIPTEN_KEEPALIVE void kestrance_mouse_up(float x, float y, int button, int shift) {
  game()->mouseUp(x, y, int16(button), int16(shift));
}
EMSCRIPTEN_KEEPALIVE void kestrance_double_click() { game()->doubleClick(); }
// 1 when the press went to the game as the double-click, 0 when as a press.
EMSCRIPTEN_KEEPALIVE int kestrance_second_press(float x, float y, int button, int shift) {
  return game()->secondPress(x, y, int16(button), int16(shift)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kestrance_win_display_showing() {
  return game()->winDisplayShowing() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int kestrance_win_display_tick() { return game()->tickWinDisplay() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void kestrance_canvas_changed() { game()->canvasChanged(); }
EMSCRIPTEN_KEEPALIVE int kestrance_lay_out_again() { return game()->layOutAgain() ? 1 : 0; }

// The card slide: 2 when cards start to slide after the last change, 1 while a slide goes on, 0
// for none (always with `enabled` 0); a frame at `progress` of its time; every card landed.
EMSCRIPTEN_KEEPALIVE int kestrance_slide_after_change(int enabled) {
  return game()->slideAfterChange(enabled != 0);
}
EMSCRIPTEN_KEEPALIVE void kestrance_slide_frame(double progress) { game()->slideFrame(progress); }
EMSCRIPTEN_KEEPALIVE void kestrance_land_slide() { game()->landSlide(); }

// A negative number puts the real clock back.
EMSCRIPTEN_KEEPALIVE void kestrance_set_clock(double seconds) {
  game()->setFixedClock(seconds < 0 ? std::nullopt
                                    : std::optional<float>(static_cast<float>(seconds)));
}

// The game in play and the record, for the page's status, its win message and its storage.
// Each text is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* kestrance_game_json() {
  static std::string text;
  const kestrance::web::GameRecord& record = game()->record();
  text = std::string("{\"won\":") + (record.isWon() ? "true" : "false") +
         ",\"inProgress\":" + (record.inProgress() ? "true" : "false") +
         ",\"seconds\":" + std::to_string(record.secondsPlayed()) +
         ",\"moves\":" + std::to_string(game()->moveCount()) + "}";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kestrance_saved_game() {
  static std::string text;
  text = game()->record().savedGameText();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kestrance_game_text() {
  static std::string text;
  text = game()->record().gameText();
  return text.c_str();
}
// "" when the game was resumed, else why it was refused.
EMSCRIPTEN_KEEPALIVE const char* kestrance_resume(const char* saved) {
  static std::string text;
  text = game()->resume(saved).value_or("");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kestrance_statistics() {
  static std::string text;
  text = game()->record().statisticsText();
  return text.c_str();
}
// "" when the record was taken, else why it cannot be used.
EMSCRIPTEN_KEEPALIVE const char* kestrance_read_statistics(const char* record) {
  static std::string text;
  text = game()->record().readStatistics(record).value_or("");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void kestrance_reset_statistics() { game()->record().resetStatistics(); }

// Valid until the next call; "null" before the game has a card engine.
EMSCRIPTEN_KEEPALIVE const char* kestrance_board_json() {
  static std::string text;
  const auto* engine = game()->cardEngine();
  text = engine ? kestrance::web::boardJson(engine->model()) : "null";
  return text.c_str();
}
}
