// SPDX-License-Identifier: MIT
#include "kestrance/component/game_play.h"

#include "board/apartment.h"
#include "board/new_game.h"
#include "kestrance/automation/status.h"
#include "kestrance/platform/host_services.h"
#include "play/gestures.h"

namespace kestrance {

using automation::atBoundary;

Status GamePlay::mnuDeal_Click(std::int32_t hdc) {
  return atBoundary([&] { board::Deal(board::apartment(), hdc); });
}

Status GamePlay::Shuffle(std::int16_t nDeckSize) {
  // Works on the board alone: no hdc comes in, so there is nothing to draw on.
  return atBoundary([&] { board::Shuffle(board::apartment().board, nDeckSize); });
}

Status GamePlay::InitializeGame() {
  return atBoundary([] { board::InitializeGame(board::apartment()); });
}

// Button and Shift are never read: every button, with any keys held, acts alike.
Status GamePlay::Form_MouseDown(std::int32_t hdc, std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                                float& X, float& Y) {
  return atBoundary([&] { play::press(board::apartment(), hdc, X, Y); });
}

Status GamePlay::Form_MouseUp(std::int32_t hdc, std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                              float& X, float& Y) {
  return atBoundary([&] { play::drop(board::apartment(), hdc, X, Y); });
}

Status GamePlay::Form_MouseMove(std::int32_t hdc, std::int16_t& /*Button*/, std::int16_t& /*Shift*/,
                                float& X, float& Y) {
  return atBoundary([&] { play::drag(board::apartment(), hdc, X, Y); });
}

Status GamePlay::Form_DblClick(std::int32_t hdc) {
  return atBoundary([&] { play::doubleClick(board::apartment(), hdc); });
}

// The two menu messages are the system's own texts, word for word: hosts and players know them.
Status GamePlay::mnuInstructions_Click(std::int32_t /*hdc*/) {
  return atBoundary([] {
    // hdc stays unread, since the host's message box takes none.
    platform::hostServices()->messageBox(
        "Sorry, no instructions available yet, check out the website for updates.",
        "No Instructions!");
  });
}

Status GamePlay::mnuSettings_Click(std::int32_t /*hdc*/) {
  return atBoundary([] {
    platform::hostServices()->messageBox(
        "Sorry, no settings to play with yet, check out the website for updates.", "No Settings!");
  });
}

}  // namespace kestrance
