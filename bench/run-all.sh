#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark that has a limit, from an optimised build, and prints one table of what
# each measure costs against its baseline from the same run, with its limits:
#   bench/run-all.sh [build/release] [--strict]
# The desktop frames run under Xvfb, at device pixel ratio 1 and 2; without Xvfb they are listed as
# skipped. KESTRANCE_BENCH_ROUNDS sets the number of rounds (default 61). With --strict a missed
# limit fails the script; without it only an error or an allocation where none is allowed does.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
strict=()
for arg in "$@"; do
  case $arg in
    --strict) strict=(--strict) ;;
    *) build=$arg ;;
  esac
done

out=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT

# run NAME PROGRAM [ARGS...]: the program's results in $out/NAME.json, its console in NAME.log.
run() {
  local name=$1
  shift
  if ! "$@" --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.log" 2>&1; then
    cat "$out/$name.log" >&2
    echo "$name failed" >&2
    exit 1
  fi
}

# Starts Xvfb with a screen of the given size and sets DISPLAY; returns 1 without Xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || return 1
  : >"$out/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    sleep 0.1
  done
  [[ -s $out/display ]] || { cat "$out/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(cat "$out/display")"
}
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

run cards "$build/bench/cards/kestrance_cards_bench"
run game "$build/bench/game/kestrance_game_benchmarks" --benchmark_filter=VsDirect
for ratio in 1 2; do
  # Room for the window's menu and status bars around a table of 1920 x 1080 logical pixels, and
  # for the widget floor's window beside it (DesktopDragFrameVsWidgetFloor).
  if start_xvfb "$((3860 * ratio))x$((1200 * ratio))"; then
    QT_SCALE_FACTOR=$ratio run "desktop-$ratio" "$build/bench/qt/kestrance_desktop_benchmarks"
    stop_xvfb
  else
    echo "Xvfb is not installed (Debian package xvfb): the desktop frames are skipped." >&2
    env -u DISPLAY "$build/bench/qt/kestrance_desktop_benchmarks" \
      --benchmark_out="$out/desktop-$ratio.json" --benchmark_out_format=json >/dev/null 2>&1 || true
  fi
done

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $load, commit $(git rev-parse --short HEAD)"
python3 bench/table.py "${strict[@]}" "$out"/*.json
