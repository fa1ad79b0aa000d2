#!/usr/bin/env bash
# The drag frame benchmark at device pixel ratio 1 and 2, from an optimised build:
#   bench/qt/run-drag-frame.sh [build/release]
set -euo pipefail
build=${1:-build/release}
for ratio in 1 2; do
  echo "== device pixel ratio $ratio"
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$ratio \
    "$build/bench/qt/kestrance_desktop_benchmarks" --benchmark_min_time=2
done
