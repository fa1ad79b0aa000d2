#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page (preset web, or web-debug with --debug) and serves it on this machine's
# loopback address with Python's http.server; prints the address to open. Ctrl-C stops it.
#
#   scripts/serve-web.sh [--debug] [--port N]      (default port 8080; 0 takes any free one)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=web
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --debug) preset=web-debug ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/serve-web.sh [--debug] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

if ! command -v emcc >/dev/null; then
  echo "serve-web: emscripten is missing; scripts/install-web-deps.sh installs it" >&2
  exit 1
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
site="build/$preset/host/web/site"
echo "Serving $site; open the address below (Ctrl-C stops the server)"
exec python3 host/web/serve.py "$site" --port "$port"
