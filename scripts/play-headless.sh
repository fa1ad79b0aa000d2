#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays one game headless: installs what the build needs, builds the `kestrance` command in the
# release preset, has the bot play one deal through gestures (the auditor after every call) and
# writes the final table to a PNG.
#   scripts/play-headless.sh [CLOCK]
# CLOCK is the time of day in seconds that the shuffle reads; the same clock gives the same game.
# The default, 1, is a deal the bot wins.
set -euo pipefail
cd "$(dirname "$0")/.."
clock=${1:-1}

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kestrance

out=build/release/headless
mkdir -p "$out"
build/release/host/cli/kestrance bot --games 1 --clock "$clock" --png-dir "$out"
echo "The final table is in $out/game-0001.png"
