#!/usr/bin/env bash
# Builds Kestrance.dll and QCard.dll for Windows with MinGW-w64 and tests them under Wine, in a
# fresh Wine prefix with no display: registration (and what it writes in the registry), the
# version resource, a C++ client through the vtable, one through IDispatch by name, a VBScript
# run by the script host, and unregistration.
#
#   windows/test-under-wine.sh
#
# Installs the cross tools and Wine when run as root and they are missing; where they cannot be
# installed it says "skipped: ..." and exits 0. Exits 1 when any check fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
preset=${KESTRANCE_WINDOWS_PRESET:-mingw64}
build=$root/build/$preset
out=$build/windows
jobs=${KESTRANCE_JOBS:-6}

packages=(g++-mingw-w64-x86-64-win32 mingw-w64-tools wine64 wine libwine-dev)
tools=(x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres widl wine wineserver)

failures=()
fail() {
  echo "FAILED: $*"
  failures+=("$*")
}
pass() { echo "ok: $*"; }

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

missing_tools() {
  local t
  for t in "${tools[@]}"; do command -v "$t" >/dev/null 2>&1 || echo "$t"; done
}

# --- the tools -------------------------------------------------------------------------------
if [ -n "$(missing_tools)" ] && command -v dpkg-query >/dev/null 2>&1; then
  mapfile -t need < <(missing_packages)
  if [ "${#need[@]}" -gt 0 ] && [ "$(id -u)" = 0 ]; then
    echo "installing ${need[*]}"
    # A fresh machine may have no package lists yet.
    timeout 300 apt-get update -qq >/tmp/kestrance-wine-update.log 2>&1 || true
    DEBIAN_FRONTEND=noninteractive timeout 900 apt-get install -y "${need[@]}" \
      >/tmp/kestrance-wine-install.log 2>&1 ||
      echo "apt-get install failed; see /tmp/kestrance-wine-install.log"
  fi
fi
if [ -n "$(missing_tools)" ]; then
  echo "skipped: Windows build and Wine tests need $(missing_tools | tr '\n' ' ')(packages: ${packages[*]}), which cannot be installed here"
  exit 0
fi

# --- the build --------------------------------------------------------------------------------
echo "building the $preset preset in $build"
if ! (cmake --preset "$preset" -S "$root" >"$build.configure.log" 2>&1 ||
      { cat "$build.configure.log"; false; }) ||
   ! cmake --build "$build" -j "$jobs"; then
  echo "FAILED: the Windows build"
  exit 1
fi
if command -v i686-w64-mingw32-g++ >/dev/null 2>&1 && [ "$preset" = mingw64 ]; then
  if cmake --preset mingw32 -S "$root" >"$root/build/mingw32.configure.log" 2>&1 &&
     cmake --build "$root/build/mingw32" -j "$jobs" >"$root/build/mingw32.build.log" 2>&1; then
    pass "the 32-bit preset builds (build/mingw32; it cannot run under a 64-bit-only Wine)"
  else
    fail "the 32-bit preset does not build; see $root/build/mingw32.build.log"
  fi
else
  echo "note: no i686-w64-mingw32-g++ (g++-mingw-w64-i686-win32), the 32-bit preset is not built"
fi

# --- a fresh Wine prefix with no display -------------------------------------------------------
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  timeout 30 wineserver -k >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "creating the Wine prefix $WINEPREFIX"
if ! timeout 120 wine wineboot --init >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log"
  echo "FAILED: wineboot --init"
  exit 1
fi
# Windows without a display: the null driver lets message boxes exist, unseen, for the watcher.
timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
timeout 60 wineserver -k >/dev/null 2>&1
timeout 60 wineserver -w >/dev/null 2>&1

win() { timeout "$1" wine "${@:2}"; }
winpath() { timeout 30 winepath -w "$1" 2>/dev/null | tr -d '\r'; }
kestrance_dll=$(winpath "$out/Kestrance.dll")
qcard_dll=$(winpath "$out/QCard.dll")

# --- registration -------------------------------------------------------------------------------
cd "$out" || exit 1
for dll in Kestrance.dll QCard.dll; do
  if win 120 regsvr32 /s "$dll"; then pass "regsvr32 $dll"; else fail "regsvr32 $dll"; fi
done

clsid='{63C3A79E-82F9-11D2-AA54-444553540000}'
iid='{F187CE06-8DE2-11D2-AA54-444553540000}'
alias_iid='{63C3A79D-82F9-11D2-AA54-444553540000}'
libid='{315ACFBD-7A46-11D2-AA54-444553540000}'
qcard_clsid='{492FA9D4-779B-4386-9941-D5ADBEDDABC1}'

# The data of one value (the default value when no name is given), or nothing.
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
    pass "registry: $key ${name:-(default)} = $expected"
  else
    fail "registry: $key ${name:-(default)} is '$actual', expected '$expected'"
  fi
}
# A 64-bit type library is registered under win64; its version key is hexadecimal (23.1 = 17.1).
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
expect_value "HKCR\\TypeLib\\$libid\\17.1\\409\\win64" "" "$kestrance_dll"
expect_value "HKCR\\QCard.Class1\\CLSID" "" "$qcard_clsid"
expect_value "HKCR\\CLSID\\$qcard_clsid\\InprocServer32" "" "$qcard_dll"
expect_value "HKCR\\CLSID\\$qcard_clsid\\InprocServer32" ThreadingModel "Apartment"

# --- the clients --------------------------------------------------------------------------------
run_tests() {
  local what=$1 log=$scratch/$2.log
  shift 2
  if win 120 "$@" >"$log" 2>&1 && grep -q '^\[  PASSED  \]' "$log"; then
    pass "$what ($(grep '^\[  PASSED  \]' "$log" | sed 's/^\[  PASSED  \] //'))"
  else
    cat "$log"
    fail "$what"
  fi
}
run_tests "the DLL files: version resource, type library, exports, unloading" files \
  server_files_check.exe
grep -E '^version' "$scratch/files.log"
run_tests "the Windows substrate" substrate substrate_tests.exe
run_tests "C++ client through the vtable, before InitializeGame" vtable-early \
  gameplay_vtable_client.exe '--gtest_filter=*BeforeInitializeGame*'
run_tests "C++ client through the vtable" vtable \
  gameplay_vtable_client.exe '--gtest_filter=-*BeforeInitializeGame*'
run_tests "C++ client through IDispatch by name" dispatch gameplay_dispatch_client.exe

# The script shows both messages; the watcher reads and closes them.
win 150 message_box_watcher.exe 2 120 >"$scratch/watcher.log" 2>&1 &
watcher=$!
for _ in $(seq 50); do grep -q ready "$scratch/watcher.log" 2>/dev/null && break; sleep 0.2; done
win 150 cscript //nologo "$(winpath "$root/windows/scripts/play.vbs")" >"$scratch/vbs.log" 2>&1
script_status=$?
tr -d '\r' <"$scratch/vbs.log" | grep -v '^ok: '
summary=$(tr -d '\r' <"$scratch/vbs.log" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -1)
if [ -z "$summary" ]; then
  fail "VBScript: no \"N passed, N failed\" line (the script did not run to its end)"
elif [ "$script_status" -ne 0 ] || [ "${summary##*, }" != "0 failed" ]; then
  fail "VBScript: $summary (exit $script_status)"
else
  pass "VBScript by cscript: $summary"
fi
wait "$watcher"
tr -d '\r' <"$scratch/watcher.log" | grep '^message box'
for expected in \
  'message box: caption="No Instructions!" text="Sorry, no instructions available yet, check out the website for updates." buttons=OK icon=none' \
  'message box: caption="No Settings!" text="Sorry, no settings to play with yet, check out the website for updates." buttons=OK icon=none'; do
  if tr -d '\r' <"$scratch/watcher.log" | grep -qxF "$expected"; then
    pass "the script showed: ${expected#message box: }"
  else
    fail "the script did not show: ${expected#message box: }"
  fi
done

# --- unregistration -----------------------------------------------------------------------------
for dll in Kestrance.dll QCard.dll; do
  if win 120 regsvr32 /u /s "$dll"; then pass "regsvr32 /u $dll"; else fail "regsvr32 /u $dll"; fi
done
for key in "HKCR\\Kestrance.GamePlay" "HKCR\\CLSID\\$clsid" "HKCR\\Interface\\$iid" \
           "HKCR\\Interface\\$alias_iid" "HKCR\\TypeLib\\$libid" "HKCR\\QCard.Class1" \
           "HKCR\\CLSID\\$qcard_clsid"; do
  if win 60 reg query "$key" >/dev/null 2>&1; then
    fail "registry: $key is still there after regsvr32 /u"
  else
    pass "registry: $key is gone"
  fi
done

if [ "${#failures[@]}" -gt 0 ]; then
  echo "windows: ${#failures[@]} check(s) failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "windows: all checks passed"
