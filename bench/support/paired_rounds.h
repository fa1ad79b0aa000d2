// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "allocation_counter.h"

namespace kestrance::bench {

// What a measure is held to; bench/run-all.sh prints each against its limits. Zero: no limit.
struct Limits {
  const char* baseline = "";    // what the baseline is, for the table
  double ratio = 0;             // the measure at most this many times its baseline
  double measureMicros = 0;     // the measure's median at most this many microseconds
  double baselineMicros = 0;    // the baseline's median at most this many microseconds
  bool allocationFree = false;  // neither the measure nor the baseline allocates
};

// Registers a benchmark that calls pairedRounds: a fixed number of rounds (KESTRANCE_BENCH_ROUNDS,
// default 61), each timed by the benchmark itself.
void asPairedRounds(benchmark::internal::Benchmark* b);

namespace detail {

using Clock = std::chrono::steady_clock;

template <class Body>
double timed(Body& body, std::int64_t times) {
  const auto start = Clock::now();
  for (std::int64_t i = 0; i < times; ++i) body();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rounds themselves, the measure's and the baseline's each in a function of its own name
// that is never inlined, so that a profiler can be told to count inside the measure alone
// (valgrind --tool=callgrind --toggle-collect='*measureRounds*'), whatever the benchmark's
// lambdas are numbered; the counter "calls" says how many calls of the measure it then saw.
template <class Body>
[[gnu::noinline]] double measureRounds(Body& body, std::int64_t times) {
  return timed(body, times);
}
template <class Body>
[[gnu::noinline]] double baselineRounds(Body& body, std::int64_t times) {
  return timed(body, times);
}

// How many calls of body fill about one round.
template <class Body>
std::int64_t callsPerRound(Body& body) {
  constexpr double kRoundSeconds = 0.003;
  std::int64_t n = 1;
  for (;;) {
    const double seconds = timed(body, n);
    if (seconds >= kRoundSeconds / 4 || n >= (std::int64_t{1} << 30)) {
      return std::max<std::int64_t>(
          1, static_cast<std::int64_t>(static_cast<double>(n) * kRoundSeconds / seconds));
    }
    n *= 2;
  }
}

double median(std::vector<double> v);
double minimum(const std::vector<double>& v);

}  // namespace detail

// Times a measure and its baseline in alternating rounds of the same run, so that both meet the
// same machine (clock speed, caches, the other processes' load); the ratio of each round is the
// measure's cost in units of the baseline. Reports, per call, the median and the minimum over the
// rounds of the measure, the baseline and their ratio, the allocations per call of each, and the
// limits. The benchmark's own time is the measure's mean per call.
template <class Measure, class Baseline>
void pairedRounds(benchmark::State& state, Measure&& measure, Baseline&& baseline,
                  const Limits& limits) {
  const std::int64_t measureCalls = detail::callsPerRound(measure);
  const std::int64_t baselineCalls = detail::callsPerRound(baseline);
  std::vector<double> measureMicros, baselineMicros, ratios;
  std::uint64_t measureAllocations = 0, baselineAllocations = 0;
  bool measureFirst = true;
  for (auto _ : state) {
    double m = 0, b = 0;
    // Each goes first in every other round, so neither always inherits the other's caches.
    for (int half = 0; half < 2; ++half) {
      const auto before = allocationCount();
      if ((half == 0) == measureFirst) {
        m = detail::measureRounds(measure, measureCalls) * 1e6 / static_cast<double>(measureCalls);
        measureAllocations += allocationCount() - before;
      } else {
        b = detail::baselineRounds(baseline, baselineCalls) * 1e6 /
            static_cast<double>(baselineCalls);
        baselineAllocations += allocationCount() - before;
      }
    }
    measureFirst = !measureFirst;
    state.SetIterationTime(m * 1e-6);
    measureMicros.push_back(m);
    baselineMicros.push_back(b);
    ratios.push_back(m / b);
  }
  if (ratios.empty()) return;
  state.SetLabel(limits.baseline);
  const auto rounds = static_cast<double>(ratios.size());
  auto& c = state.counters;
  c["t_med"] = detail::median(measureMicros);
  c["t_min"] = detail::minimum(measureMicros);
  c["b_med"] = detail::median(baselineMicros);
  c["b_min"] = detail::minimum(baselineMicros);
  c["r_med"] = detail::median(ratios);
  c["r_min"] = detail::minimum(ratios);
  c["allocs"] =
      static_cast<double>(measureAllocations) / (rounds * static_cast<double>(measureCalls));
  c["b_allocs"] =
      static_cast<double>(baselineAllocations) / (rounds * static_cast<double>(baselineCalls));
  c["r_limit"] = limits.ratio;
  c["t_limit"] = limits.measureMicros;
  c["b_limit"] = limits.baselineMicros;
  c["alloc_free"] = limits.allocationFree ? 1 : 0;
  c["calls"] = rounds * static_cast<double>(measureCalls);
}

}  // namespace kestrance::bench
