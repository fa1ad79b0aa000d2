#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads and writes that fail part-way (the shim read_fault.cpp, preloaded): the headless host's
# load, save and solve-merge, and the desktop window's statistics and saved game. A read error is
# the system's error and the file stays as it was; a full disk on save says so and keeps the old
# file. Usage: read_fault_test.sh SHIM KESTRANCE [KESTRANCE_SOLITAIRE]
set -euo pipefail
shim=$1 kestrance=$2 solitaire=${3:-}
work=$(mktemp -d)
app=
trap '[[ -n $app ]] && kill -9 "$app" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen
# The sanitizer builds' runtime must otherwise come first of all libraries.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
faulty() { env LD_PRELOAD="$shim" "$@"; }
same() { cmp -s "$1" "$2" || fail "$1 changed"; }

# A saved game to read.
printf 'init\ndeal\ndown 75 60\nup 75 60\ndown 75 60\nup 75 60\nsave game.json\n' > save.kst
"$kestrance" run --deal 7 save.kst >/dev/null
cp game.json game.before
printf 'init\ndeal\nload game.json\n' > load.kst

# load: a read failing after 100 bytes is the system's error, not a damaged game.
out=$(KESTRANCE_FAULT_READ=game.json:100 faulty "$kestrance" run --deal 7 load.kst)
grep -q "line 3: cannot read a saved game from game.json: Input/output error" <<<"$out" ||
  fail "load under a read error said: $out"
same game.json game.before

# save onto a full disk: the reason, the old file whole, no temporary file left.
status=0
err=$(KESTRANCE_FAULT_WRITE="$work/:0" faulty "$kestrance" run --deal 8 save.kst 2>&1 >/dev/null) ||
  status=$?
[[ $status -eq 1 ]] || fail "save on a full disk ended with $status"
grep -q "line 7: cannot write the game to game.json: No space left on device" <<<"$err" ||
  fail "save on a full disk said: $err"
same game.json game.before
[[ -z $(ls | grep '\.tmp') ]] || fail "a full disk left $(ls | grep '\.tmp')"

# solve-merge: a read error mid-file fails the merge.
"$kestrance" solve --deals 12 --states 2000 --out results.txt >/dev/null 2>&1
"$kestrance" solve-merge results.txt >/dev/null || fail "solve-merge of a sound file failed"
status=0
err=$(KESTRANCE_FAULT_READ=results.txt:300 faulty "$kestrance" solve-merge results.txt 2>&1 \
  >/dev/null) || status=$?
[[ $status -eq 1 ]] || fail "solve-merge under a read error ended with $status"
grep -q "cannot read results.txt: Input/output error" <<<"$err" || fail "solve-merge said: $err"

if [[ -n $solitaire ]]; then
  data=$work/xdg/Kestrance/kestrance-solitaire
  mkdir -p "$data"
  export XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/config
  # Waits until the window has said what it says at the start, then ends it.
  window() {
    local expect=$1
    shift
    # Not through faulty(): $! must be the window's own process.
    env LD_PRELOAD="$shim" "$solitaire" --screen-width 900 "$@" 2>"$work/window.err" &
    app=$!
    for _ in $(seq 200); do
      grep -q "$expect" "$work/window.err" && break
      sleep 0.05
    done
    kill -9 "$app"
    wait "$app" 2>/dev/null || true
    app=
    grep -q "$expect" "$work/window.err" || fail "the window said: $(cat "$work/window.err")"
  }
  # A record of 480 games whose read fails part-way is left as it is.
  echo '{"version":1,"played":480,"won":120,"currentStreak":0,"bestStreak":9,"bestSeconds":95.0,"fewestMoves":88}' \
    >"$data/statistics.json"
  cp "$data/statistics.json" stats.before
  KESTRANCE_FAULT_READ=statistics.json:20 window \
    "the statistics could not be read: Input/output error; statistics.json is left as it is" \
    --deal 5
  same "$data/statistics.json" stats.before
  [[ ! -e $data/statistics.json.damaged ]] || fail "a read error set the statistics aside"

  # A saved game whose read fails is kept under a name of its own, whole.
  cp game.before "$data/saved-game.json"
  KESTRANCE_FAULT_READ=saved-game.json:50 window \
    "Input/output error; it is kept as saved-game.json.unread"
  same "$data/saved-game.json.unread" game.before
  same "$data/statistics.json" stats.before
fi

[[ $failures -eq 0 ]] && echo "read and write faults: every one reported, no file lost"
exit $((failures > 0))
