#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a fresh tree and uses the tree as others would, with the build folder
# moved away so that nothing can reach back into it: the installed libKestrance's exports (its
# public API only), an outside CMake project (find_package(Kestrance)) and a pkg-config build,
# each playing the start of a game, and the two installed programs.
# Usage: scripts/test-install.sh [BUILD]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
away="$build.moved-away.$$"
restore() {
  [[ -d $away ]] && mv "$away" "$build"
  rm -rf "$work"
}
trap restore EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
mv "$build" "$away"

fail() { echo "test-install: $*" >&2; exit 1; }

echo "the installed libKestrance exports its public API only"
scripts/check-exports.sh "$prefix/lib/libKestrance.so.1" || fail "libKestrance's exports"

echo "outside CMake project (find_package)"
cmake -S tests/install/consumer -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/consumer.log" || fail "configure (log: $work/consumer.log)"
cmake --build "$work/consumer" >>"$work/consumer.log" || fail "build: $(cat "$work/consumer.log")"
QT_QPA_PLATFORM=offscreen "$work/consumer/start_of_game" || fail "the CMake consumer's game"

echo "the installed registry drop-ins serve QCard.Class1 with nothing registered by the user"
env -u KESTRANCE_REGISTRY XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$prefix/share" \
  QT_QPA_PLATFORM=offscreen "$work/consumer/start_of_game" --from-registry ||
  fail "creation from the installed drop-ins"

echo "pkg-config build"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046 # pkg-config's flags are separate words
c++ $(pkg-config --cflags kestrance) tests/install/consumer/start_of_game.cpp \
  $(pkg-config --libs kestrance) -Wl,-rpath,"$prefix/lib" -o "$work/start_of_game_pc"
QT_QPA_PLATFORM=offscreen "$work/start_of_game_pc" || fail "the pkg-config consumer's game"

echo "the source as a part of another project (add_subdirectory)"
cmake -S tests/install/subproject -B "$work/subproject" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKESTRANCE_SOURCE="$PWD" >"$work/subproject.log" || fail "configure: $(cat "$work/subproject.log")"
if grep -q -- -Werror "$work/subproject/build.ninja" ||
   grep -q '^KESTRANCE_BUILD_TESTS:BOOL=ON' "$work/subproject/CMakeCache.txt"; then
  fail "a subproject build got Kestrance's tests or -Werror"
fi
cmake --build "$work/subproject" --target start_of_game -j "${KESTRANCE_JOBS:-$(nproc)}" \
  >>"$work/subproject.log" || fail "build: $(tail -30 "$work/subproject.log")"
QT_QPA_PLATFORM=offscreen "$work/subproject/start_of_game" || fail "the subproject's game"

echo "the desktop's icon at each size of the icon theme"
for png in "$prefix"/share/icons/hicolor/*x*/apps/org.kestrance.Solitaire.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || fail "$png is no $size PNG"
done
[[ -n ${size:-} ]] || fail "no PNG icon installed"

echo "the installed programs"
version=$("$prefix/bin/kestrance" --version)
[[ $version == "kestrance "[0-9]*.[0-9]*.[0-9]* ]] || fail "kestrance --version printed '$version'"
QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrance" bot --games 2 >"$work/bot.log" ||
  fail "kestrance bot: $(cat "$work/bot.log")"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kestrance-solitaire" --version >/dev/null ||
  fail "kestrance-solitaire --version"
# The window starts and keeps running (timeout ends it: status 124) on Qt's offscreen platform.
status=0
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
  timeout 3 "$prefix/bin/kestrance-solitaire" --screen-width 800 >"$work/desktop.log" 2>&1 ||
  status=$?
[[ $status -eq 124 ]] || fail "kestrance-solitaire ended with $status: $(cat "$work/desktop.log")"
if readelf -d "$prefix"/bin/* "$prefix"/lib/*.so.* | grep -F "$PWD/$build"; then
  fail "an installed file keeps a RUNPATH into the build tree"
fi
echo "install tree: all good"
