#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows zips under Wine, as a user installs them: each unpacked into a folder of its own in
# one 64-bit prefix (64-bit Windows, with both registry views), register.cmd run by the command
# prompt, the class then registered in the view of the zip's kind and naming the unpacked DLL, and
# unregister.cmd taking it out again; the program and both DLLs of each zip are of its kind.
# Usage: windows/test-zips.sh DIST VERSION
set -uo pipefail
dist=$1
version=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine64=wine64
[[ -x /usr/lib/wine/wine64 ]] && wine64=/usr/lib/wine/wine64
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEARCH=win64
cleanup() {
  timeout 60 wineserver -k >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

timeout 120 "$wine64" wineboot --init >"$scratch/wineboot.log" 2>&1 || {
  cat "$scratch/wineboot.log"; echo "FAILED: wineboot"; exit 1; }

server_of() { # loader: the InprocServer32 of Kestrance.GamePlay's class in that loader's view
  timeout 60 "$1" reg query 'HKCR\CLSID\{63C3A79E-82F9-11D2-AA54-444553540000}\InprocServer32' \
    /ve 2>/dev/null | tr -d '\r' | grep REG_SZ | sed -E 's/^.*REG_SZ[[:space:]]*//'
}

for kind in x64 x86; do
  loader=$wine64
  [[ $kind == x86 ]] && loader=wine
  folder=$scratch/$kind
  mkdir -p "$folder"
  unzip -q "$dist/kestrance-windows-$kind-$version.zip" -d "$folder"
  unpacked=$folder/kestrance-windows-$kind-$version
  for file in Kestrance.exe Kestrance.dll QCard.dll register.cmd unregister.cmd play.vbs \
    LICENSE.txt THIRD-PARTY-NOTICES.txt README.txt; do
    [[ -f $unpacked/$file ]] || fail "$kind zip: no $file"
  done
  # A process loads only DLLs of its own kind: the program and both DLLs are of the zip's.
  machine=x86-64
  [[ $kind == x86 ]] && machine="Intel 80386"
  for file in Kestrance.exe Kestrance.dll QCard.dll; do
    if file "$unpacked/$file" | grep -q "PE32.* $machine"; then
      echo "ok: $kind zip: $file is for $machine"
    else
      fail "$kind zip: $file is not for $machine: $(file -b "$unpacked/$file")"
    fi
  done
  dll=$(timeout 30 winepath -w "$unpacked/Kestrance.dll" | tr -d '\r')
  # The 64-bit command prompt, as Explorer's "Run as administrator" starts it.
  if ! (cd "$unpacked" && timeout 120 "$wine64" cmd /c register.cmd >"$scratch/$kind.log" 2>&1); then
    fail "$kind register.cmd: $(tr -d '\r' <"$scratch/$kind.log")"
  fi
  actual=$(server_of "$loader")
  if [[ ${actual,,} == "${dll,,}" ]]; then
    echo "ok: $kind register.cmd registers $dll in the $kind view"
  else
    fail "$kind register.cmd: the $kind view names '$actual', not '$dll'"
  fi
  (cd "$unpacked" && timeout 120 "$wine64" cmd /c unregister.cmd >>"$scratch/$kind.log" 2>&1) ||
    fail "$kind unregister.cmd: $(tr -d '\r' <"$scratch/$kind.log")"
  actual=$(server_of "$loader")
  if [[ -z $actual ]]; then
    echo "ok: $kind unregister.cmd removes the registration"
  else
    fail "$kind unregister.cmd left '$actual'"
  fi
done
[[ $failures -eq 0 ]] && echo "Windows zips: all good"
exit $((failures > 0))
