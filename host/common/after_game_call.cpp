// SPDX-License-Identifier: MIT
#include "common/after_game_call.h"

#include <new>
#include <utility>
#include <vector>

namespace kestrance::hostkit {

namespace {

struct Held {
  int calls = 0;         // calls into the game under way
  bool running = false;  // the held work is being run
  std::vector<std::function<void()>> work;
};

Held& held() {
  static thread_local Held instance;
  return instance;
}

}  // namespace

GameCallUnderWay::GameCallUnderWay() noexcept { ++held().calls; }

GameCallUnderWay::~GameCallUnderWay() {
  Held& h = held();
  if (--h.calls > 0 || h.running) return;
  h.running = true;
  // By index: the work run may hand over more.
  for (std::size_t i = 0; i < h.work.size(); ++i) {
    const std::function<void()> work = std::move(h.work[i]);
    work();
  }
  h.work.clear();
  h.running = false;
}

void afterGameCall(std::function<void()> work) noexcept {
  Held& h = held();
  if (h.calls > 0 || h.running) {
    try {
      h.work.push_back(std::move(work));
      return;
    } catch (const std::bad_alloc&) {
      // No room to hold it: it runs now, inside the call, as it did before it could wait.
    }
  }
  if (work) work();
}

}  // namespace kestrance::hostkit
