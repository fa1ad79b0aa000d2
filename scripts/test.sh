#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing (Debian packages, as root), checks the style,
# configures and builds with warnings as errors, and runs every test: the debug build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, the optimised build, a minute of fuzzing,
# the web page in a headless browser, and the Windows servers under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

step() { printf '\n==> %s\n' "$*"; }

step "Installing what the build needs"
scripts/install-deps.sh

step "Checking the format (clang-format)"
scripts/check-format.sh

step "Checking the layers (no include points up)"
scripts/check-layers.sh

step "Checking every file's licence and copyright (reuse lint)"
reuse lint --quiet || reuse lint

step "Debug build and tests"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

step "Static analysis (clang-tidy)"
scripts/check-tidy.sh build/dev

step "Sanitizer build and tests (ASan + UBSan)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j "$jobs"

step "Optimised build and tests (the benchmarks' build)"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

step "Install tree: an outside CMake project, a pkg-config build and the installed programs"
scripts/test-install.sh build/release

step "Debian packages: built, lintian-clean, installed, played and removed"
scripts/test-packages.sh

step "Fuzzing the late-bound face for a minute (libFuzzer, ASan + UBSan)"
scripts/fuzz.sh 60

step "Fuzzing the loaders for a minute (saved game, statistics, census records)"
scripts/fuzz.sh 60 1 loaders

step "Benchmarks, three rounds each: they run, and allocate nothing where they may not"
KESTRANCE_BENCH_ROUNDS=3 bench/run-all.sh build/release

step "Web page: WebAssembly builds and browser tests in headless Chromium"
scripts/test-web.sh
if [[ -f build/web/host/web/site/service-worker.js ]]; then
  step "Web page zip for static hosts"
  scripts/package.sh web
fi

if [[ -x windows/test-under-wine.sh ]]; then
  step "Windows servers and Kestrance.exe under Wine"
  windows/test-under-wine.sh
  step "Windows zips: built, unpacked and registered under Wine"
  scripts/package.sh windows
  windows/test-zips.sh "$PWD/dist" "$(sed -n 's/^project(Kestrance VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
fi

step "All tests passed"
