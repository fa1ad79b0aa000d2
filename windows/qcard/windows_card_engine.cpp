// SPDX-License-Identifier: MIT
#include "qcard/windows_card_engine.h"

#include <map>
#include <memory>

#include "automation/windows/slim_lock.h"
#include "kestrance/game/contract.h"
#include "qcard/gdi_table_renderer.h"

namespace kestrance::windows {

namespace {

// Serves calls to the card engine and animates its winning display from a timer. invoke() lets
// engine_ handle the call first and then, for WinSequence, starts the timer and enters it in a
// shared map. tick() finds the engine there and advances it until tickWinDisplay() returns false
// or throws, when stopTimer() clears both timer and entry.
constexpr UINT kTickMilliseconds = 20;

// Thread timers call back with their id only; this finds the engine whose display it runs.
struct RunningDisplays {
  automation::windows::SlimLock lock;
  std::map<UINT_PTR, WindowsCardEngine*> byTimer;
};
RunningDisplays& runningDisplays() {
  static RunningDisplays displays;
  return displays;
}

constexpr automation::DispId winSequenceId() {
  return game::ourDispIdOf(game::Operation::WinSequence);
}

}  // namespace

WindowsCardEngine::WindowsCardEngine() : engine_(std::make_shared<GdiTableRenderer>()) {}

// The map holds a bare pointer, so the entry must go before the engine does.
WindowsCardEngine::~WindowsCardEngine() { stopTimer(); }

automation::DispId WindowsCardEngine::idOfName(std::string_view name) const {
  return engine_.idOfName(name);
}

automation::Value WindowsCardEngine::invoke(automation::DispId id,
                                            std::span<automation::Value> args) {
  automation::Value result = engine_.invoke(id, args);
  // A repeated call while the display runs keeps the existing timer. If SetTimer fails, timer_
  // stays 0 and the call's result is still returned.
  if (id == winSequenceId() && timer_ == 0) {
    timer_ = SetTimer(nullptr, 0, kTickMilliseconds, &WindowsCardEngine::tick);
    if (timer_ != 0) {
      auto& displays = runningDisplays();
      const automation::windows::SlimLock::Guard guard(displays.lock);
      displays.byTimer[timer_] = this;
    }
  }
  return result;
}

void CALLBACK WindowsCardEngine::tick(HWND, UINT, UINT_PTR timer, DWORD) {
  // The lock covers the lookup only, because stopTimer() takes it again further down.
  WindowsCardEngine* engine = nullptr;
  {
    auto& displays = runningDisplays();
    const automation::windows::SlimLock::Guard guard(displays.lock);
    if (const auto found = displays.byTimer.find(timer); found != displays.byTimer.end()) {
      engine = found->second;
    }
  }
  // KillTimer does not remove a WM_TIMER already queued, so a tick can arrive after its entry is
  // gone.
  if (engine == nullptr) {
    KillTimer(nullptr, timer);
    return;
  }
  bool flying = false;
  try {
    flying = engine->engine_.tickWinDisplay();
  } catch (...) {
    // A tick that fails ends the display; nothing may escape into the host's message loop.
  }
  if (!flying) engine->stopTimer();
}

void WindowsCardEngine::stopTimer() noexcept {
  if (timer_ == 0) return;
  KillTimer(nullptr, timer_);
  auto& displays = runningDisplays();
  const automation::windows::SlimLock::Guard guard(displays.lock);
  displays.byTimer.erase(timer_);
  timer_ = 0;
}

}  // namespace kestrance::windows
