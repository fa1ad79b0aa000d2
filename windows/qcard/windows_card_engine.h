// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "kestrance/automation/object.h"
#include "kestrance/cards/card_engine_object.h"

namespace kestrance::windows {

// The card engine as QCard.Class1 serves it on Windows: the late-bound engine over the table
// model, drawing with GDI. Its winning display runs on a timer of the thread that started it (the
// host's form thread, whose message loop delivers the ticks) until every card has flown or a
// press or a new deal ends it.
class WindowsCardEngine final : public automation::Object {
 public:
  WindowsCardEngine();
  ~WindowsCardEngine() override;
  WindowsCardEngine(const WindowsCardEngine&) = delete;
  WindowsCardEngine& operator=(const WindowsCardEngine&) = delete;

  [[nodiscard]] automation::DispId idOfName(std::string_view name) const override;
  automation::Value invoke(automation::DispId id, std::span<automation::Value> args) override;

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR timer, DWORD);
  void stopTimer() noexcept;

  cards::CardEngineObject engine_;
  UINT_PTR timer_ = 0;
};

}  // namespace kestrance::windows
