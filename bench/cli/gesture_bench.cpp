// SPDX-License-Identifier: MIT
// The cost of a gesture in the headless host: press, moves and release through the component and
// our card engine's table model, with nothing drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "cli/bot.h"
#include "cli/session.h"
#include "cli/table_sight.h"

namespace {

using namespace kestrance;
using namespace kestrance::cli;

SessionOptions optionsWith(Auditing auditing) {
  SessionOptions options;
  options.clock = 1000.0f;
  options.auditing = auditing;
  return options;
}

// Column 1's card carried onto the top of a column that refuses it, so that the release reads
// the drop target's values and the rules, and the card goes back: the table is the same for the
// next iteration. At the clock of 1000 seconds column 1 holds the nine of diamonds and column 2
// the three of hearts.
void gestureOntoARefusingColumn(benchmark::State& state, Auditing auditing) {
  std::ostringstream messages, trace;
  Session session(optionsWith(auditing), messages, trace);
  if (session.initializeGame() != 0 || session.deal() != 0) std::abort();
  const TableSight sight(*session.table());
  const auto& card = sight.state(sight.top(1)).place;
  const auto& target = sight.state(sight.top(2)).place;
  const float pressX = static_cast<float>(card.x + 35), pressY = static_cast<float>(card.y + 48);
  const float dropX = pressX + static_cast<float>(target.x - card.x);
  const float dropY = pressY + static_cast<float>(target.y + 16 - card.y);

  for (auto _ : state) {
    session.press(pressX, pressY);
    session.move(dropX, dropY);
    session.release(dropX, dropY);
  }
  const TableSight after(*session.table());
  if (after.count(1) != 1 || after.state(after.top(1)).place != card) {
    state.SkipWithError("the card did not go back to column 1");
  }
}

void BM_GestureModelOnly(benchmark::State& state) {
  gestureOntoARefusingColumn(state, Auditing::Off);
}
BENCHMARK(BM_GestureModelOnly);

// The same with the auditor after each of the gesture's three calls, as the bot and --audit run.
void BM_GestureWithAuditor(benchmark::State& state) {
  gestureOntoARefusingColumn(state, Auditing::AfterEveryCall);
}
BENCHMARK(BM_GestureWithAuditor);

// Whole bot games, each on the deal of another second; the counter is the time of one gesture, the
// bot's reading of the table and its several moves per drag included.
void BM_BotGesture(benchmark::State& state) {
  std::ostringstream messages, trace, progress;
  Session session(optionsWith(static_cast<Auditing>(state.range(0))), messages, trace);
  long gestures = 0;
  float clock = 0;
  for (auto _ : state) {
    session.setClock(clock++);
    gestures += playGames(session, 1, std::nullopt, progress).gestures;
    progress.str("");
  }
  state.counters["per_gesture"] = benchmark::Counter(
      static_cast<double>(gestures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotGesture)
    ->ArgName("audited")
    ->Arg(static_cast<int>(Auditing::Off))
    ->Arg(static_cast<int>(Auditing::AfterEveryCall))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
