// SPDX-License-Identifier: MIT
#include "paired_rounds.h"

#include <cstdlib>
#include <string>

namespace kestrance::bench {

// Sets up benchmarks for manual timing with a fixed round count, and supplies the statistics that
// summarise the rounds. Text that is not a number reads as 0 and becomes one round.
void asPairedRounds(benchmark::internal::Benchmark* b) {
  std::int64_t rounds = 61;
  if (const char* text = std::getenv("KESTRANCE_BENCH_ROUNDS")) {
    rounds = std::max<std::int64_t>(1, std::atoll(text));
  }
  b->UseManualTime()->Iterations(rounds)->Unit(benchmark::kMicrosecond);
}

namespace detail {

// Takes a copy because nth_element reorders it. For {4, 1, 3, 2} middle holds 3, the largest value
// before it is 2, and the result is 2.5.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), middle, v.end());
  if (v.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(v.begin(), middle)) / 2;
}

double minimum(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

}  // namespace detail

}  // namespace kestrance::bench
