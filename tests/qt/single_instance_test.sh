#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two starts on one data folder: the second brings the first window forward and ends, so the two
# never write the same saved game and statistics; after the first is killed, its lock is taken
# over by the next start. Usage: single_instance_test.sh path/to/kestrance-solitaire
set -euo pipefail
app=$1
home=$(mktemp -d)
first=
trap '[[ -n $first ]] && kill -9 "$first" 2>/dev/null; rm -rf "$home"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

start_first() {
  "$app" --deal 7 --screen-width 900 2>"$home/first.err" &
  first=$!
  for _ in $(seq 100); do
    [[ -e $home/data/Kestrance/kestrance-solitaire/instance.lock ]] && return 0
    sleep 0.05
  done
  echo "the first window took no lock"; exit 1
}

start_first
# The lock is there before the socket listens: retry until the first answers.
for _ in $(seq 50); do
  status=0
  timeout 10 "$app" --deal 8 2>"$home/second.err" || status=$?
  [[ $status -eq 0 ]] || { echo "the second start ended with $status"; cat "$home/second.err"; exit 1; }
  grep -q "brought this window forward" "$home/first.err" && break
  sleep 0.1
done
grep -q "is open on .* already: it is brought forward" "$home/second.err" || {
  echo "the second start said:"; cat "$home/second.err"; exit 1; }
grep -q "brought this window forward" "$home/first.err" || {
  echo "the first window was never asked forward"; cat "$home/first.err"; exit 1; }

kill -9 "$first"; wait "$first" 2>/dev/null || true
start_first
sleep 0.5
# Still running (not a zombie that gave way to a window that is gone).
[[ $(ps -o stat= -p "$first" 2>/dev/null) != Z* ]] && kill -0 "$first" && \
  ! grep -q "already" "$home/first.err" || { echo "a start after a kill did not take the stale lock"; cat "$home/first.err"; exit 1; }
echo "one window per data folder; a killed window's lock is taken over"
