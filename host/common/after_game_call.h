// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace kestrance::hostkit {

// The game tells its observers of a move inside the call that makes it, with the gesture still
// under way; a host's own work there (a file written, the window told, a timer started) would run
// re-entrantly inside Form_MouseUp. A host marks each of its calls into the game with a
// GameCallUnderWay, and its observers hand their work to afterGameCall: it waits until the
// outermost call returns and then runs, in the order given. One queue per thread.
class GameCallUnderWay {
 public:
  GameCallUnderWay() noexcept;
  // Runs the work held, when this is the outermost call.
  ~GameCallUnderWay();
  GameCallUnderWay(const GameCallUnderWay&) = delete;
  GameCallUnderWay& operator=(const GameCallUnderWay&) = delete;
};

// Runs work at once when no call into the game is under way on this thread, else once the
// outermost returns (work handed over while held work runs waits its turn too). Work must not
// throw. Should the queue have no room, the work runs at once, as it would without one.
void afterGameCall(std::function<void()> work) noexcept;

}  // namespace kestrance::hostkit
