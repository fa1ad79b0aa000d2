#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz preset and fuzzes a target for the given number of seconds (default 60) with the
# given number of workers (default 1), starting from its committed corpus. The target (default
# gameplay): gameplay, GamePlay's late-bound face (fuzz/corpus); loaders, the saved game, the
# statistics and the census records (fuzz/corpus-loaders).
# New inputs go to a scratch folder, so fuzz/corpus changes only when someone merges into it
# (docs/fuzzing.md). Any crash, sanitizer report or broken invariant fails the run and leaves the
# input that caused it in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
name=${3:-gameplay}
case $name in
  gameplay) corpus=fuzz/corpus ;;
  loaders) corpus=fuzz/corpus-loaders ;;
  *) echo "fuzz.sh: no target $name (gameplay, loaders)" >&2; exit 2 ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "kestrance_fuzz_$name"

target=$PWD/build/fuzz/fuzz/kestrance_fuzz_$name
findings=$PWD/build/fuzz/findings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"

options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/"
         -timeout=10 -rss_limit_mb=2048)
cd "$scratch"
if [[ "$workers" -gt 1 ]]; then
  # Each worker logs to fuzz-N.log in the scratch folder; their counts are summed below.
  status=0
  "$target" "${options[@]}" -jobs="$workers" -workers="$workers" "$scratch" \
    "$OLDPWD/$corpus" >/dev/null 2>&1 || status=$?
  cat fuzz-*.log | grep -E '^(kestrance fuzz|stat::|==|SUMMARY)' || true
  awk '/^kestrance fuzz:/ { calls += $3; inputs += $6 }
       END { printf "all workers: %d calls in %d inputs\n", calls, inputs }' fuzz-*.log
  if [[ $status -ne 0 ]] || grep -qE 'ERROR|broken invariant' fuzz-*.log; then
    grep -hE -A20 'ERROR|broken invariant' fuzz-*.log | head -60
    exit 1
  fi
else
  "$target" "${options[@]}" "$scratch" "$OLDPWD/$corpus"
fi
