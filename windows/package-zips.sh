#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows zips of a release, one for 64-bit and one for 32-bit programs: Kestrance.exe, the
# window to play in, and both DLLs (presets mingw64, mingw32), register.cmd and unregister.cmd
# with the regsvr32 of their kind, play.vbs, the licence, the notices and a README for Windows,
# with Windows line ends.
# Usage: windows/package-zips.sh VERSION DIST
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$1
dist=$2
jobs=${KESTRANCE_JOBS:-$(nproc)}
"$root/windows/install-tools.sh" >/dev/null

# Text files as Windows reads them: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
fill() { # template output bits what order switch done
  sed -e "s|@BITS@|$3|g" -e "s|@WHAT@|$4|g" -e "s|@ORDER@|$5|g" -e "s|@SWITCH@|$6|g" \
      -e "s|@DONE@|$7|g" "$1" >"$2.lf"
  crlf "$2.lf" "$2"
  rm "$2.lf"
}

for bits in 64 32; do
  build=$root/build/mingw$bits
  (cd "$root" && cmake --preset "mingw$bits" >/dev/null && cmake --build "$build" -j "$jobs" \
    --target kestrance_player kestrance_gameplay_server kestrance_qcard_server >/dev/null)
  kind=$([[ $bits == 64 ]] && echo x64 || echo x86)
  stage=$(mktemp -d)
  folder=$stage/kestrance-windows-$kind-$version
  mkdir -p "$folder"
  cp "$build/windows/Kestrance.exe" "$build/windows/Kestrance.dll" "$build/windows/QCard.dll" \
    "$folder/"
  # The card engine first, as the game needs it; removal the other way round.
  fill "$root/windows/zip/server-script.cmd.in" "$folder/register.cmd" "$bits" Registers \
    "QCard.dll Kestrance.dll" "" registered
  fill "$root/windows/zip/server-script.cmd.in" "$folder/unregister.cmd" "$bits" Unregisters \
    "Kestrance.dll QCard.dll" "/u" unregistered
  crlf "$root/windows/scripts/play.vbs" "$folder/play.vbs"
  crlf "$root/LICENSE" "$folder/LICENSE.txt"
  crlf "$root/THIRD-PARTY-NOTICES.md" "$folder/THIRD-PARTY-NOTICES.txt"
  sed -e "s|@VERSION@|$version|g" -e "s|@KIND@|$bits-bit|g" "$root/windows/zip/README.txt.in" \
    >"$stage/README.lf"
  crlf "$stage/README.lf" "$folder/README.txt"
  zip="$dist/kestrance-windows-$kind-$version.zip"
  rm -f "$zip"
  (cd "$stage" && zip -qr9X "$zip" "kestrance-windows-$kind-$version")
  rm -rf "$stage"
  echo "Windows $bits-bit: $zip ($(stat -c %s "$zip") bytes)"
done
