#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the repository's .clang-tidy over our sources, using the compile commands
# of the given build folder. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
mapfile -t files < <(git ls-files 'src/*.cpp' 'host/*.cpp' | grep -v '/windows/')
[[ ${#files[@]} -eq 0 ]] && exit 0
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [[ -n "$runner" ]]; then
  "$runner" -quiet -p "$build" -j "$(nproc)" "${files[@]}" >/tmp/kestrance-tidy.log 2>&1 || {
    grep -E 'warning:|error:' /tmp/kestrance-tidy.log | sort -u | head -50
    echo "clang-tidy found problems (full log: /tmp/kestrance-tidy.log)" >&2
    exit 1
  }
else
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -quiet -p "$build"
fi
echo "clang-tidy: ${#files[@]} files clean"
