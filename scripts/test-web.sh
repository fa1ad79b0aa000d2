#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web step of the test command: builds the page in its optimised build (preset web) and in
# its debug build with the board auditor (web-debug), checks the size budget of the optimised
# module, and runs the browser tests in Debian's headless Chromium against both builds. Where
# emscripten or Chromium cannot be installed, it says so and skips.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

if ! scripts/install-web-deps.sh; then
  echo "web: SKIPPED: emscripten, Chromium or the tests' npm packages cannot be installed here"
  exit 0
fi

for preset in web web-debug; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The page's module and script, compressed as a server sends them, within 1 MB together.
site=build/web/host/web/site
budget=$((1024 * 1024))
wasm=$(gzip -9c "$site/kestrance-game.wasm" | wc -c)
script=$(cat "$site/kestrance-game.js" "$site/page.js" | gzip -9c | wc -c)
echo "web: kestrance-game.wasm $(stat -c %s "$site/kestrance-game.wasm") bytes, $wasm gzipped;" \
  "kestrance-game.js + page.js $(cat "$site/kestrance-game.js" "$site/page.js" | wc -c) bytes," \
  "$script gzipped; together $((wasm + script)) of $budget"
if ((wasm + script > budget)); then
  echo "web: the module and script exceed the budget of 1 MB compressed" >&2
  exit 1
fi

# The debug build first: its auditor checks the board after every call of the same tests (not
# phone_link.test.mjs, whose bytes and times are the optimised build's).
echo "web: browser tests, debug build (auditor on)"
(cd tests/web && KESTRANCE_WEB_SITE="../../build/web-debug/host/web/site" \
  node --test page.test.mjs touch.test.mjs win.test.mjs deal_and_stock.test.mjs deal_winnable.test.mjs press.test.mjs keep.test.mjs fit.test.mjs hint.test.mjs keys.test.mjs slide.test.mjs)
echo "web: browser tests and drag frame figures, optimised build"
# The slow link's first paint is a time on this machine's processor too: it runs last and alone,
# with no other test's browser beside it.
(cd tests/web && KESTRANCE_WEB_SITE="../../$site" node --test $(ls *.test.mjs | grep -v '^phone_link'))
(cd tests/web && KESTRANCE_WEB_SITE="../../$site" node --test phone_link.test.mjs)
