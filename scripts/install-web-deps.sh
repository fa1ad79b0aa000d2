#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the web page's build and its browser tests need, when it is missing: Debian's
# emscripten with node-acorn (its JavaScript optimiser's parser), Debian's Chromium and the webp
# tools (the sprite sheets' encoder), through install-deps.sh (which brings rsvg-convert, the app
# icons' painter, too), then the tests' npm packages from their lockfile (tests/web).
#
# Debian's emscripten runs its optimiser on the installed Node, which finds acorn only through
# NODE_PATH=/usr/share/nodejs: the web presets set it, and this script checks that it works.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's npm comes apart from its Node; a Node that brings its own npm needs no second one.
web_packages="emscripten node-acorn chromium webp"
command -v npm >/dev/null || web_packages+=" npm"
KESTRANCE_EXTRA_PACKAGES="$web_packages ${KESTRANCE_EXTRA_PACKAGES:-}" scripts/install-deps.sh

for tool in emcc node npm python3 chromium cwebp rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "install-web-deps: $tool is missing" >&2; exit 1; }
done
if ! NODE_PATH=/usr/share/nodejs node -e "require('acorn')" 2>/dev/null; then
  echo "install-web-deps: Node cannot load acorn from /usr/share/nodejs (node-acorn)" >&2
  exit 1
fi
emcc --version >/dev/null

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
