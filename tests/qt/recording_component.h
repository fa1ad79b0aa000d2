// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/game_component.h"
#include "kestrance/automation/status.h"
#include "kestrance/cards/card_engine_object.h"

namespace kestrance::desktop::testing {

// A game component that writes down every call the window makes, e.g. "Form_MouseDown(2,3,10,20)"
// or "mnuDeal_Click"; the hdc goes to a list of its own. A method can be made to fail, and a hook
// run inside a call, to stand for what the game does there.
class RecordingComponent final : public GameComponent {
 public:
  Status InitializeGame() override { return record("InitializeGame", 0); }
  Status mnuDeal_Click(std::int32_t hdc) override { return record("mnuDeal_Click", hdc); }
  Status Form_MouseDown(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    return record(mouse("Form_MouseDown", Button, Shift, X, Y), hdc);
  }
  Status Form_MouseMove(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                        float& Y) override {
    return record(mouse("Form_MouseMove", Button, Shift, X, Y), hdc);
  }
  Status Form_MouseUp(std::int32_t hdc, std::int16_t& Button, std::int16_t& Shift, float& X,
                      float& Y) override {
    return record(mouse("Form_MouseUp", Button, Shift, X, Y), hdc);
  }
  Status Form_DblClick(std::int32_t hdc) override { return record("Form_DblClick", hdc); }
  Status mnuInstructions_Click(std::int32_t hdc) override {
    return record("mnuInstructions_Click", hdc);
  }
  Status mnuSettings_Click(std::int32_t hdc) override { return record("mnuSettings_Click", hdc); }
  [[nodiscard]] std::shared_ptr<cards::CardEngineObject> cardEngine() const override {
    return engine;
  }
  // Tells the window of a win, as the game does once it has started the winning display.
  void win() const { tellWon(); }

  // The calls since the last clear, without the moves when they are left out.
  [[nodiscard]] std::vector<std::string> callsWithoutMoves() const {
    std::vector<std::string> kept;
    for (const auto& call : calls) {
      if (call.rfind("Form_MouseMove", 0) != 0) kept.push_back(call);
    }
    return kept;
  }
  void clear() {
    calls.clear();
    hdcs.clear();
  }

  std::vector<std::string> calls;
  std::vector<std::int32_t> hdcs;
  // The method named here fails with this error.
  std::string failing;
  std::int32_t failingNumber = 0;
  std::string failingDescription;
  // Run inside the call of that name (the first word of its record).
  std::function<void(const std::string& method, std::int32_t hdc)> inside;
  std::shared_ptr<cards::CardEngineObject> engine;

 private:
  static std::string mouse(const char* name, std::int16_t button, std::int16_t shift, float x,
                           float y) {
    return QStringLiteral("%1(%2,%3,%4,%5)")
        .arg(QString::fromLatin1(name))
        .arg(button)
        .arg(shift)
        .arg(static_cast<double>(x))
        .arg(static_cast<double>(y))
        .toStdString();
  }

  Status record(const std::string& call, std::int32_t hdc) {
    calls.push_back(call);
    hdcs.push_back(hdc);
    const std::string method = call.substr(0, call.find('('));
    if (inside) inside(method, hdc);
    if (method != failing) {
      automation::clearLastError();
      return automation::kSuccess;
    }
    automation::setLastError(failingNumber, failingDescription);
    return automation::statusOf(failingNumber);
  }
};

}  // namespace kestrance::desktop::testing
