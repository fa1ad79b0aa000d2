#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, as root, the Debian packages that cross-build and test the Windows DLLs: MinGW-w64 for
# 64-bit and 32-bit Windows, widl, Wine with its 32-bit half (wine32:i386, which needs the i386
# architecture), and what plays Kestrance.exe on a display of its own (Xvfb, xdotool, and
# ImageMagick's import, compare and convert for its screenshots). Installs only what is missing and says what it did and how long it took. Never
# fails: windows/test-under-wine.sh checks the tools of each build itself and skips, with the
# reason, what cannot run. The reason a 32-bit Wine could not be installed is left in
# $KESTRANCE_WINE32_NOTE (default /tmp/kestrance-wine32.note) for it to print.
set -uo pipefail

packages64=(g++-mingw-w64-x86-64-win32 mingw-w64-tools wine64 wine libwine-dev)
packages32=(g++-mingw-w64-i686-win32 wine32:i386)
packages_screen=(xvfb xdotool imagemagick)
note=${KESTRANCE_WINE32_NOTE:-/tmp/kestrance-wine32.note}
log=/tmp/kestrance-wine-install.log
rm -f "$note"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing() {
  local p
  for p in "$@"; do installed "$p" || echo "$p"; done
}
apt() {
  DEBIAN_FRONTEND=noninteractive timeout 900 apt-get -o DPkg::Lock::Timeout=300 "$@" >>"$log" 2>&1
}

command -v dpkg-query >/dev/null 2>&1 || exit 0
mapfile -t need64 < <(missing "${packages64[@]}")
mapfile -t need32 < <(missing "${packages32[@]}")
mapfile -t need_screen < <(missing "${packages_screen[@]}")
[ "${#need64[@]}" -eq 0 ] && [ "${#need32[@]}" -eq 0 ] && [ "${#need_screen[@]}" -eq 0 ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "not root: cannot install ${need64[*]} ${need32[*]} ${need_screen[*]}"
  [ "${#need32[@]}" -gt 0 ] && echo "32-bit Wine and MinGW (${need32[*]}) are not installed and only root can install them" >"$note"
  exit 0
fi

start=$SECONDS
: >"$log"
updated=
update() {
  apt update || echo "apt-get update reported errors; see $log"
  updated=yes
}

# The 64-bit tools first, with what they recommend; the i386 architecture is not there yet, so
# that does not bring 32-bit Wine with all its recommendations (Mesa's i386 drivers among them).
if [ "${#need64[@]}" -gt 0 ]; then
  echo "installing ${need64[*]}"
  part=$SECONDS
  update # a fresh machine may have no package lists yet
  apt install -y "${need64[@]}" || echo "apt-get install failed; see $log"
  echo "installed in $((SECONDS - part)) s"
fi

# The screenshot tools without what they recommend (ImageMagick's would bring Ghostscript and
# fonts that screenshots do not need).
if [ "${#need_screen[@]}" -gt 0 ]; then
  echo "installing ${need_screen[*]}"
  part=$SECONDS
  [ -z "$updated" ] && update
  apt install -y --no-install-recommends "${need_screen[@]}" || echo "apt-get install failed; see $log"
  echo "installed in $((SECONDS - part)) s"
fi

if [ "${#need32[@]}" -gt 0 ]; then
  echo "installing ${need32[*]}"
  part=$SECONDS
  added_i386=
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "adding the i386 architecture (for wine32:i386)"
    dpkg --add-architecture i386 && added_i386=yes
  fi
  # A new architecture has no package lists yet.
  if [ -n "$added_i386" ] || [ -z "$updated" ]; then update; fi
  if apt install -y --no-install-recommends "${need32[@]}"; then
    echo "installed in $((SECONDS - part)) s"
  else
    echo "could not install ${need32[*]}: $(grep -E '^E: ' "$log" | tail -1)" | tee "$note"
    echo "(see $log)"
    # The 32-bit build can still be checked without a 32-bit Wine to run it.
    if ! installed g++-mingw-w64-i686-win32; then
      apt install -y g++-mingw-w64-i686-win32 || echo "nor g++-mingw-w64-i686-win32 alone"
    fi
    # Leave no architecture behind whose package lists cannot be had: later updates would fail.
    if [ -n "$added_i386" ] && ! installed wine32:i386; then
      dpkg --remove-architecture i386 2>/dev/null && apt update
    fi
  fi
fi
echo "Windows tools installed in $((SECONDS - start)) s"
