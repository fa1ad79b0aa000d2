#!/bin/bash
# SPDX-License-Identifier: MIT
# The time from Ctrl+Q to the exit of kestrance-solitaire, in seconds, once per run: the window
# opens on a deal (DEAL, default 27, whose hint search runs its whole second), a move is made, H
# starts a hint, and Ctrl+Q closes it a moment later. Needs a display (Xvfb) and xdotool.
#   scripts/measure-close.sh build/dev/host/qt/kestrance-solitaire [RUNS]
set -euo pipefail
bin=$1
runs=${2:-5}
: "${DISPLAY:?set DISPLAY, e.g. Xvfb :77 & DISPLAY=:77}"
for _ in $(seq "$runs"); do
  data=$(mktemp -d)
  XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data "$bin" --deal "${DEAL:-27}" >/dev/null 2>&1 &
  pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
  xdotool mousemove --window "$window" 40 80 click 1
  sleep 0.3
  xdotool key h
  sleep 0.1
  start=$(date +%s.%N)
  xdotool key ctrl+q
  wait "$pid"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
  rm -rf "$data"
done
