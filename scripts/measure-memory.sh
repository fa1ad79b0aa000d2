#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop window's resident memory (VmRSS) as a player meets it, from an optimised build,
# under Xvfb with a 1920 x 1080 screen at device pixel ratio 1 and 3840 x 2160 at ratio 2
# (QT_SCALE_FACTOR=2), each in a fresh home:
#   scripts/measure-memory.sh [build/release] [--play ACTIONS] [--strict]
# kestrance_desktop_memory (bench/qt/memory_play.cpp) reads VmRSS after the first table, after
# 40 stock clicks, 20 undos and 20 redos (every one a card slide), and after ACTIONS more actions
# of play with undo (default 600: moves the game offers, undos, redos, a new deal when stuck;
# about 2,560 actions are ten minutes of a person's play). Limits: at most 75 MB after the slides
# at ratio 1 and 150 MB at ratio 2, and after the play no more than 10 MB above the start. With
# --strict a missed limit fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
play=600
strict=0
while (($#)); do
  case $1 in
    --strict) strict=1 ;;
    --play) play=$2; shift ;;
    *) build=$1 ;;
  esac
  shift
done
program=$build/bench/qt/kestrance_desktop_memory
[[ -x $program ]] || { echo "no $program: build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }

out=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "commit $(git rev-parse --short HEAD), $play actions of play"
missed=0
for ratio in 1 2; do
  : >"$out/display"
  Xvfb -displayfd 3 -screen 0 "$((1920 * ratio))x$((1080 * ratio))x24" -nolisten tcp \
    3>"$out/display" 2>"$out/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    sleep 0.1
  done
  [[ -s $out/display ]] || { cat "$out/xvfb.log" >&2; exit 1; }
  home=$out/home-$ratio
  mkdir -p "$home"
  DISPLAY=":$(cat "$out/display")" HOME=$home XDG_CONFIG_HOME=$home/.config \
    XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$ratio \
    "$program" --play "$play" >"$out/ratio-$ratio.txt"
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  limit=$((ratio == 1 ? 75 : 150))
  # Lines: "<stage> VmRSS <kB> VmHWM <kB>", and the count of slides.
  if ! python3 - "$ratio" "$limit" "$out/ratio-$ratio.txt" <<'EOF'; then missed=1; fi
import sys
ratio, limit, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rss, hwm, slides = {}, {}, "?"
for line in open(path):
    words = line.split()
    if len(words) >= 5 and words[1] == "VmRSS":
        rss[words[0]], hwm[words[0]] = int(words[2]) / 1024, int(words[4]) / 1024
    elif line.startswith("slides of"):
        slides = words[-1]
ok = True
def row(stage, note):
    print(f"ratio {ratio} {stage:7} VmRSS {rss[stage]:6.1f} MB (high-water {hwm[stage]:6.1f} MB) {note}")
row("start", "")
met = rss["slides"] <= limit
ok &= met
row("slides", f"{slides} of 80 actions slid; limit {limit} MB: {'met' if met else 'MISSED'}")
if "play" in rss:
    grown = rss["play"] - rss["start"]
    met = grown <= 10
    ok &= met
    row("play", f"{grown:+.1f} MB from start; limit +10 MB: {'met' if met else 'MISSED'}")
sys.exit(0 if ok else 1)
EOF
done
if ((missed && strict)); then exit 1; fi
