#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as a player gets them: builds them (scripts/package.sh debs), fails on any
# lintian error or warning, installs them on this machine, validates the installed AppStream
# metainfo (appstreamcli, without the network), runs `kestrance --version`, `kestrance bot
# --games 3` and the desktop window under Xvfb, has a process with nothing registered by its user
# create QCard.Class1 from the packages' registry drop-ins, checks that libKestrance exports its
# public API only and builds and runs a host against it, and removes the packages again.
# Installing needs root; elsewhere it builds and checks only.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "test-packages: $*" >&2; exit 1; }

scripts/package.sh debs
if grep -E '^[EW]: ' dist/lintian.txt; then
  fail "lintian reports errors or warnings (above; all in dist/lintian.txt)"
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "test-packages: not root, so the packages are not installed here"
  exit 0
fi

packages=(kestrance libkestrance1 libkestrance-automation1 libkestrance-platform1 libkestrance-dev)
work=$(mktemp -d)
remove() {
  flock /tmp/apt.lock dpkg -r "${packages[@]}" >/dev/null || true
  rm -rf "$work"
}
trap remove EXIT
flock /tmp/apt.lock dpkg -i dist/*.deb >"$work/dpkg.log" || fail "dpkg -i: $(cat "$work/dpkg.log")"
appstreamcli validate --no-net /usr/share/metainfo/org.kestrance.Solitaire.metainfo.xml ||
  fail "the installed AppStream metainfo (above)"

# A user of the game: no registry of their own, a home and data folders of their own.
player=(env -u KESTRANCE_REGISTRY HOME="$work" XDG_CONFIG_HOME="$work/config"
        XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/local/share:/usr/share)
"${player[@]}" /usr/games/kestrance --version | grep -qx "kestrance [0-9.]*" ||
  fail "kestrance --version"
"${player[@]}" QT_QPA_PLATFORM=offscreen /usr/games/kestrance bot --games 3 >"$work/bot.log" ||
  fail "kestrance bot --games 3: $(cat "$work/bot.log")"
status=0
"${player[@]}" xvfb-run -a timeout 5 /usr/games/kestrance-solitaire --screen-width 800 \
  >"$work/desktop.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "the desktop window ended with $status: $(cat "$work/desktop.log")"
# The headless host registers its own engine; this client registers nothing.
cat >"$work/client.cpp" <<'CPP'
#include <cstdio>
#include "kestrance/automation.h"
int main() {
  try {
    kestrance::automation::createObject("QCard.Class1");
    kestrance::automation::createObject("Kestrance.GamePlay");
  } catch (const kestrance::automation::RuntimeError& error) {
    std::fprintf(stderr, "%s\n", error.description().c_str());
    return 1;
  }
  return 0;
}
CPP
# shellcheck disable=SC2046 # pkg-config's flags are separate words
c++ $(pkg-config --cflags kestrance) "$work/client.cpp" $(pkg-config --libs kestrance) \
  -o "$work/client"
"${player[@]}" "$work/client" || fail "creation from the packages' registry drop-ins"
# The packaged libKestrance exports its public API only, and that is all a host needs.
scripts/check-exports.sh "$(ls /usr/lib/*/libKestrance.so.1)" || fail "libKestrance's exports"
# shellcheck disable=SC2046 # pkg-config's flags are separate words
c++ $(pkg-config --cflags kestrance) tests/install/consumer/start_of_game.cpp \
  $(pkg-config --libs kestrance) -o "$work/start_of_game"
QT_QPA_PLATFORM=offscreen "${player[@]}" "$work/start_of_game" ||
  fail "a host built against the packages"
echo "packages: installed, played, created from the system registry, removed"
