// SPDX-License-Identifier: MIT
// The solver on a fixed sample of numbered deals, one search at a time on one core, with the
// default limits (1 s, 3 million states, 1 GiB), and one long search for its positions a
// second. The census of 10,000 deals is a command of its own: kestrance solve --deals 10000
// --jobs J (docs/solver.md).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kestrance/solver/deals.h"
#include "kestrance/solver/solver.h"

namespace {

using namespace kestrance::solver;

void BM_SolveDeal(benchmark::State& state) {
  const Position position = dealtPosition(numberedDeck(static_cast<int>(state.range(0))));
  Result last;
  for (auto _ : state) {
    last = solve(position);
    benchmark::DoNotOptimize(last.verdict);
  }
  state.counters["states"] = static_cast<double>(last.states);
  state.counters["decided"] = last.verdict == Verdict::Undecided ? 0 : 1;
  state.SetLabel(verdictName(last.verdict));
}
// Quick wins, a longer search, a proof of no win.
BENCHMARK(BM_SolveDeal)
    ->Arg(0)
    ->Arg(2)
    ->Arg(12)
    ->Arg(17)
    ->Arg(24)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);

// How many positions a long search visits a second: deal 27, which no search of 500,000
// positions decides, so each run searches exactly that many (its table grows to 1,048,576 slots).
void BM_PositionsPerSecond(benchmark::State& state) {
  const Position position = dealtPosition(numberedDeck(27));
  std::int64_t positions = 0;
  for (auto _ : state) {
    const Result r = solve(position, {.states = 500'000, .seconds = 1e9});
    positions += r.states;
    benchmark::DoNotOptimize(r.verdict);
  }
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PositionsPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first hundred deals in a row: their median time to a verdict and how many are decided.
void BM_FirstHundredDeals(benchmark::State& state) {
  std::vector<double> times;
  int decided = 0;
  for (auto _ : state) {
    times.clear();
    decided = 0;
    for (int deal = 0; deal < 100; ++deal) {
      const Result r = solve(dealtPosition(numberedDeck(deal)));
      if (r.verdict != Verdict::Undecided) ++decided;
      times.push_back(r.verdict == Verdict::Undecided ? 1e9 : r.seconds);
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["decided"] = decided;
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
}
BENCHMARK(BM_FirstHundredDeals)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
