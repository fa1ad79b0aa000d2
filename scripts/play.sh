#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the desktop game and starts it: installs what is missing (Debian packages, as root),
# configures the release preset, builds kestrance-solitaire and runs it. Arguments go to the game,
# e.g. scripts/play.sh --screen-width 1024.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is available: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "To play without a window, use the headless host: scripts/play-headless.sh" >&2
  exit 1
fi

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target kestrance-solitaire -j "$(nproc)"
exec build/release/host/qt/kestrance-solitaire "$@"
