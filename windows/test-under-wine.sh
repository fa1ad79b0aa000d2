#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kestrance.dll and QCard.dll for 64-bit and for 32-bit Windows with MinGW-w64 and tests
# each build under Wine, in a fresh Wine prefix of its own kind (64-bit, 32-bit) with no display:
# registration (and what it writes in the registry), the version resource, a C++ client through
# the vtable, one through IDispatch by name, the substrate's tests, a VBScript run by the script
# host of the same kind, the message boxes it shows, and unregistration; beside them, in a prefix
# and on an Xvfb display of its own, Kestrance.exe played with xdotool under Wine's X11 driver
# (windows/test-player-under-wine.sh). The two builds run side by side. Then both are registered together in the 64-bit prefix, as on 64-bit Windows, and each
# must keep working when the other is unregistered. A line for each closes the output.
#
#   windows/test-under-wine.sh                               # both builds
#   KESTRANCE_WINDOWS_BUILDS=32 windows/test-under-wine.sh   # only one
#
# windows/install-tools.sh installs the cross tools and Wine (with its 32-bit half) when run as
# root and they are missing. A build whose compiler cannot be had is "skipped: ..." with the
# reason; one without a Wine of its kind is built and its Wine tests are reported skipped. Exits 1
# when any check that ran fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KESTRANCE_JOBS:-6}
read -r -a builds <<<"${KESTRANCE_WINDOWS_BUILDS:-64 32}"
started=$SECONDS

export KESTRANCE_WINE32_NOTE=${KESTRANCE_WINE32_NOTE:-/tmp/kestrance-wine32.note}
"$root/windows/install-tools.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$root/build"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

clsid='{63C3A79E-82F9-11D2-AA54-444553540000}'
iid='{F187CE06-8DE2-11D2-AA54-444553540000}'
alias_iid='{63C3A79D-82F9-11D2-AA54-444553540000}'
libid='{315ACFBD-7A46-11D2-AA54-444553540000}'
qcard_clsid='{492FA9D4-779B-4386-9941-D5ADBEDDABC1}'
# Every tree that registration writes.
registered_trees=("HKCR\\Kestrance.GamePlay" "HKCR\\CLSID\\$clsid" "HKCR\\Interface\\$iid"
                  "HKCR\\Interface\\$alias_iid" "HKCR\\TypeLib\\$libid" "HKCR\\QCard.Class1"
                  "HKCR\\CLSID\\$qcard_clsid")

# What a build cannot be built without (the cross tools), or nothing.
missing_build_tools() {
  local triple=x86_64-w64-mingw32 t
  [ "$1" = 32 ] && triple=i686-w64-mingw32
  for t in "$triple-g++" "$triple-windres" widl; do
    command -v "$t" >/dev/null 2>&1 || printf '%s ' "$t"
  done
}
# What its Wine tests cannot run without, or nothing.
missing_wine() {
  local t
  for t in wine wineserver; do command -v "$t" >/dev/null 2>&1 || printf '%s ' "$t"; done
  # Debian's wine runs 32-bit programs only with wine32:i386 beside it.
  if [ "$1" = 32 ] && command -v dpkg-query >/dev/null 2>&1 &&
     ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
    printf '%s ' "32-bit Wine (wine32:i386)"
  fi
}

# The Wine loader of each kind. Where 32-bit Wine is installed too, "wine" is its 32-bit loader,
# and in a 64-bit prefix that starts the 32-bit regsvr32, reg and cscript (those under syswow64),
# which see the 32-bit view of the registry; the 64-bit ones need the 64-bit loader.
declare -A loader_of=([32]=wine [64]=wine)
if [ -x /usr/lib/wine/wine64 ]; then
  loader_of[64]=/usr/lib/wine/wine64
elif command -v wine64 >/dev/null 2>&1; then
  loader_of[64]=wine64
fi
declare -A platform_of=([32]=win32 [64]=win64)

# --- what every part's checks share; each part runs in a subshell of its own -------------------
failures=()
passed=0
fail() {
  echo "FAILED: $*"
  failures+=("$*")
}
pass() {
  echo "ok: $*"
  passed=$((passed + 1))
}
# A Windows program of the kind $bits in $WINEPREFIX, with a time limit.
win() { timeout "$1" "${loader_of[$bits]}" "${@:2}"; }
winpath() { timeout 30 winepath -w "$1" 2>/dev/null | tr -d '\r'; }
dll_path() { winpath "$root/build/mingw$bits/windows/$1"; }

# A fresh prefix of the given kind with no display; the null graphics driver lets message boxes
# exist, unseen, for the watcher.
make_prefix() {
  export WINEPREFIX=$1 WINEARCH=$2
  echo "creating the ${2#win}-bit Wine prefix $WINEPREFIX"
  if ! timeout 120 "${loader_of[${2#win}]}" wineboot --init >"$1.wineboot.log" 2>&1; then
    cat "$1.wineboot.log"
    fail "wineboot --init of a $2 prefix"
    return 1
  fi
  timeout 60 "${loader_of[${2#win}]}" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
    >/dev/null 2>&1
  timeout 60 wineserver -k >/dev/null 2>&1
  timeout 60 wineserver -w >/dev/null 2>&1
}

# regsvr32 (with /u: unregistration) of both DLLs of the build $bits.
register() {
  local dll
  for dll in QCard.dll Kestrance.dll; do
    if (cd "$root/build/mingw$bits/windows" && win 120 regsvr32 "$@" /s "$dll"); then
      pass "$bits-bit regsvr32 ${*:+$* }$dll"
    else
      fail "$bits-bit regsvr32 ${*:+$* }$dll"
    fi
  done
}

# The data of one value (the default value when no name is given) as reg of the kind $bits sees
# it, or nothing.
reg_value() {
  local key=$1 name=${2:-}
  if [ -n "$name" ]; then
    win 60 reg query "$key" /v "$name" 2>/dev/null
  else
    win 60 reg query "$key" /ve 2>/dev/null
  fi | tr -d '\r' | grep 'REG_SZ' | head -1 | sed -E 's/^.*REG_SZ[[:space:]]*//'
}
expect_value() {
  local key=$1 name=$2 expected=$3 actual
  actual=$(reg_value "$key" "$name")
  if [ "$actual" = "$expected" ]; then
    pass "registry ($bits-bit view): $key ${name:-(default)} = $expected"
  else
    fail "registry ($bits-bit view): $key ${name:-(default)} is '$actual', expected '$expected'"
  fi
}
expect_key() {
  local key=$1 expected=$2 present=gone
  win 60 reg query "$key" >/dev/null 2>&1 && present=there
  if [ "$present" = "$expected" ]; then
    pass "registry ($bits-bit view): $key is $expected"
  else
    fail "registry ($bits-bit view): $key is $present, expected $expected"
  fi
}

# play.vbs under the script host of the kind $bits, with a watcher that reads and closes its two
# message boxes. Sets vbs_summary to its "N passed, N failed" line.
vbs_summary="no VBScript result"
run_script() {
  local log=$1 dir=$root/build/mingw$bits/windows
  win 150 "$dir/message_box_watcher.exe" 2 120 >"$log.watcher" 2>&1 &
  local watcher=$! status summary expected
  for _ in $(seq 50); do grep -q ready "$log.watcher" 2>/dev/null && break; sleep 0.2; done
  win 150 cscript //nologo "$(winpath "$root/windows/scripts/play.vbs")" >"$log" 2>&1
  status=$?
  tr -d '\r' <"$log" | grep -v '^ok: '
  summary=$(tr -d '\r' <"$log" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -1)
  if [ -z "$summary" ]; then
    fail "VBScript: no \"N passed, N failed\" line (the script did not run to its end)"
  else
    vbs_summary=$summary
    if [ "$status" -ne 0 ] || [ "${summary##*, }" != "0 failed" ]; then
      fail "VBScript by the $bits-bit cscript: $summary (exit $status)"
    else
      pass "VBScript by the $bits-bit cscript: $summary"
    fi
  fi
  wait "$watcher"
  tr -d '\r' <"$log.watcher" | grep '^message box'
  for expected in \
    'message box: caption="No Instructions!" text="Sorry, no instructions available yet, check out the website for updates." buttons=OK icon=none' \
    'message box: caption="No Settings!" text="Sorry, no settings to play with yet, check out the website for updates." buttons=OK icon=none'; do
    if tr -d '\r' <"$log.watcher" | grep -qxF "$expected"; then
      pass "the script showed: ${expected#message box: }"
    else
      fail "the script did not show: ${expected#message box: }"
    fi
  done
}

# Ends a part: its summary line to $scratch/summary-$1, and its failures listed.
finish() {
  echo "$1: $passed checks passed, ${#failures[@]} failed$2" >"$scratch/summary-$1"
  if [ "${#failures[@]}" -gt 0 ]; then
    echo "$1: ${#failures[@]} check(s) failed:"
    printf '  %s\n' "${failures[@]}"
    return 1
  fi
}

# --- one build and all its checks, in a prefix of its own kind ---------------------------------
run_build() {
  bits=$1
  local preset=mingw$bits build=$root/build/mingw$bits platform=${platform_of[$1]}
  local out=$build/windows work=$scratch/$platform client_tests=0
  mkdir -p "$work"

  echo "building the $preset preset in $build"
  if ! (cmake --preset "$preset" -S "$root" >"$build.configure.log" 2>&1 ||
        { cat "$build.configure.log"; false; }) ||
     ! cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1; then
    tail -50 "$build.build.log" 2>/dev/null
    fail "the $preset build (log: $build.build.log)"
    finish "$bits-bit" ""
    return 1
  fi
  pass "the $preset build"
  if [ -n "${2:-}" ]; then
    echo "$bits-bit: the Wine tests are skipped: $2"
    finish "$bits-bit" "; Wine tests skipped: $2"
    return
  fi

  # Kestrance.exe is played in a prefix and on a display of its own, beside the checks below.
  "$root/windows/test-player-under-wine.sh" "$bits" >"$work/player.log" 2>&1 &
  local player=$!

  trap 'timeout 30 wineserver -k >/dev/null 2>&1' EXIT
  make_prefix "$work/prefix" "$platform" || { wait "$player"; finish "$bits-bit" ""; return 1; }
  local kestrance_dll qcard_dll
  kestrance_dll=$(dll_path Kestrance.dll)
  qcard_dll=$(dll_path QCard.dll)

  # Each prefix has only the regsvr32, reg and cscript of its own kind, as a host of that kind
  # uses them. A type library is registered under the platform of its DLL (win64, win32), its
  # version in hexadecimal (23.1 = 17.1).
  register
  local other=win64
  [ "$platform" = win64 ] && other=win32
  expect_value "HKCR\\Kestrance.GamePlay\\CLSID" "" "$clsid"
  expect_value "HKCR\\CLSID\\$clsid\\ProgID" "" "Kestrance.GamePlay"
  expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" "" "$kestrance_dll"
  expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" ThreadingModel "Apartment"
  expect_value "HKCR\\CLSID\\$clsid\\TypeLib" "" "$libid"
  expect_value "HKCR\\Interface\\$iid" "" "_GamePlay"
  expect_value "HKCR\\Interface\\$iid\\TypeLib" "" "$libid"
  expect_value "HKCR\\Interface\\$alias_iid" "" "_GamePlay"
  expect_value "HKCR\\Interface\\$alias_iid\\TypeLib" "" "$libid"
  expect_value "HKCR\\Interface\\$alias_iid\\TypeLib" Version "17.1"
  expect_value "HKCR\\TypeLib\\$libid\\17.1" "" "Kestrance"
  expect_value "HKCR\\TypeLib\\$libid\\17.1\\409\\$platform" "" "$kestrance_dll"
  expect_key "HKCR\\TypeLib\\$libid\\17.1\\409\\$other" gone
  expect_value "HKCR\\QCard.Class1\\CLSID" "" "$qcard_clsid"
  expect_value "HKCR\\CLSID\\$qcard_clsid\\InprocServer32" "" "$qcard_dll"
  expect_value "HKCR\\CLSID\\$qcard_clsid\\InprocServer32" ThreadingModel "Apartment"

  run_tests() {
    local what=$1 log=$work/$2.log count
    shift 2
    if (cd "$out" && win 120 "$@") >"$log" 2>&1 && grep -q '^\[  PASSED  \]' "$log"; then
      count=$(tr -d '\r' <"$log" | sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\.$/\1/p')
      client_tests=$((client_tests + ${count:-0}))
      pass "$what ($(tr -d '\r' <"$log" | grep '^\[  PASSED  \]' | sed 's/^\[  PASSED  \] //'))"
    else
      cat "$log"
      fail "$what"
    fi
  }
  run_tests "the DLL files: version resource, type library, exports, unloading" files \
    server_files_check.exe
  tr -d '\r' <"$work/files.log" | grep -E '^version'
  run_tests "the Windows substrate" substrate substrate_tests.exe
  run_tests "C++ client through the vtable, before InitializeGame" vtable-early \
    gameplay_vtable_client.exe '--gtest_filter=*BeforeInitializeGame*'
  run_tests "C++ client through the vtable" vtable \
    gameplay_vtable_client.exe '--gtest_filter=-*BeforeInitializeGame*'
  run_tests "C++ client through IDispatch by name" dispatch gameplay_dispatch_client.exe
  run_tests "Kestrance.exe: the arguments of its mouse events" player-mouse \
    player_form_mouse_test.exe

  run_script "$work/vbs.log"

  register /u
  run_tests "registration that fails says which key and why" registration-failures \
    registration_failures_check.exe
  tr -d '\r' <"$work/registration-failures.log" | grep '^registration failure'
  local key
  for key in "${registered_trees[@]}"; do expect_key "$key" gone; done

  wait "$player"
  local player_status=$? player_summary
  printf -- '--- Kestrance.exe played under the X11 driver (windows/test-player-under-wine.sh %s) ---\n' \
    "$bits"
  cat "$work/player.log"
  player_summary=$(grep -E '^Kestrance.exe: ' "$work/player.log" | tail -1)
  if [ "$player_status" -ne 0 ] || [ -z "$player_summary" ]; then
    fail "Kestrance.exe under Wine's X11 driver: ${player_summary:-no result line}"
  fi

  finish "$bits-bit" " ($client_tests client and DLL tests); VBScript: $vbs_summary; ${player_summary:-Kestrance.exe: no result}"
}

# --- both builds registered at once, as on 64-bit Windows --------------------------------------
# Each kind has its own view of CLSID (the 32-bit one under syswow64's programs); the type
# library's key and the programmatic identifiers are shared, and the type library's registration
# writes the interface keys into both views. Unregistering one kind must leave the other whole:
# registered, its type library under its platform, its interfaces, its script passing.
side_by_side_round() {
  local first=$1 second=$2
  bits=64 register
  bits=32 register
  bits=64 expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" "" "$(bits=64 dll_path Kestrance.dll)"
  bits=32 expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" "" "$(bits=32 dll_path Kestrance.dll)"
  bits=32 expect_value "HKCR\\CLSID\\$qcard_clsid\\InprocServer32" "" "$(bits=32 dll_path QCard.dll)"
  bits=64 expect_value "HKCR\\TypeLib\\$libid\\17.1\\409\\win64" "" "$(bits=64 dll_path Kestrance.dll)"
  bits=64 expect_value "HKCR\\TypeLib\\$libid\\17.1\\409\\win32" "" "$(bits=32 dll_path Kestrance.dll)"

  echo "unregistering the $first-bit DLLs; the $second-bit ones stay"
  bits=$first register /u
  bits=$first expect_key "HKCR\\CLSID\\$clsid" gone
  bits=$second expect_value "HKCR\\Kestrance.GamePlay\\CLSID" "" "$clsid"
  bits=$second expect_value "HKCR\\QCard.Class1\\CLSID" "" "$qcard_clsid"
  bits=$second expect_value "HKCR\\CLSID\\$clsid\\InprocServer32" "" \
    "$(bits=$second dll_path Kestrance.dll)"
  bits=$second expect_value "HKCR\\TypeLib\\$libid\\17.1\\409\\${platform_of[$second]}" "" \
    "$(bits=$second dll_path Kestrance.dll)"
  bits=$second expect_key "HKCR\\TypeLib\\$libid\\17.1\\409\\${platform_of[$first]}" gone
  bits=$second expect_value "HKCR\\TypeLib\\$libid\\17.1" "" "Kestrance"
  bits=$second expect_value "HKCR\\Interface\\$iid\\TypeLib" "" "$libid"
  bits=$second expect_value "HKCR\\Interface\\$alias_iid\\TypeLib" "" "$libid"
  bits=$second run_script "$scratch/both-$first.vbs.log"

  bits=$second register /u
  local key
  for key in "${registered_trees[@]}"; do
    bits=64 expect_key "$key" gone
    bits=32 expect_key "$key" gone
  done
}
run_side_by_side() {
  trap 'timeout 30 wineserver -k >/dev/null 2>&1' EXIT
  make_prefix "$scratch/both" win64 || { finish "side by side" ""; return 1; }
  side_by_side_round 64 32
  side_by_side_round 32 64
  finish "side by side" " (64-bit and 32-bit registered in one 64-bit prefix, each unregistered first once)"
}

# --- the parts: both builds at once, each with its own build folder, prefix and wineserver -------
declare -A pid skipped
parts=()
for bits in "${builds[@]}"; do
  # Why this build, or only its Wine tests, cannot run here.
  reason=
  [ "$bits" = 32 ] && [ -s "$KESTRANCE_WINE32_NOTE" ] && reason=" ($(cat "$KESTRANCE_WINE32_NOTE"))"
  need=$(missing_build_tools "$bits")
  if [ -n "$need" ]; then
    skipped[$bits-bit]="$bits-bit: skipped: no ${need% }, which could not be installed$reason"
    parts+=("$bits-bit")
    continue
  fi
  no_wine=$(missing_wine "$bits")
  [ -n "$no_wine" ] && no_wine="no ${no_wine% }, which could not be installed$reason"
  (
    part_started=$SECONDS
    run_build "$bits" "$no_wine"
    status=$?
    echo "($bits-bit build and tests: $((SECONDS - part_started)) s)"
    exit "$status"
  ) >"$scratch/log-$bits-bit" 2>&1 &
  pid[$bits-bit]=$!
  parts+=("$bits-bit")
done

status=0
for part in "${parts[@]}"; do
  if [ -n "${skipped[$part]:-}" ]; then
    echo "${skipped[$part]}"
    continue
  fi
  wait "${pid[$part]}" || status=1
  printf '\n--- %s Windows (preset mingw%s, a %s Wine prefix) ---\n' "$part" "${part%-bit}" "$part"
  cat "$scratch/log-$part"
done

# Side by side once both builds passed on their own.
if [ "$status" -eq 0 ] && [ -s "$scratch/summary-64-bit" ] && [ -s "$scratch/summary-32-bit" ] &&
   [ -z "$(missing_wine 64)$(missing_wine 32)" ]; then
  printf '\n--- 64-bit and 32-bit side by side (one 64-bit Wine prefix, 32-bit programs of syswow64) ---\n'
  part_started=$SECONDS
  (run_side_by_side) || status=1
  echo "(side by side: $((SECONDS - part_started)) s)"
  parts+=("side by side")
fi

echo
echo "windows results ($((SECONDS - started)) s):"
for part in "${parts[@]}"; do
  if [ -n "${skipped[$part]:-}" ]; then
    echo "  ${skipped[$part]}"
  elif [ -s "$scratch/summary-$part" ]; then
    echo "  $(cat "$scratch/summary-$part")"
  else
    echo "  $part: FAILED before it could report"
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "windows: some checks failed"
  exit 1
fi
echo "windows: all checks passed"
