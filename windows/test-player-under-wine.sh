#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Kestrance.exe played under Wine's X11 driver on a display of its own (Xvfb), as a player would:
# in a fresh Wine prefix of the build's kind, started before the DLLs are registered (it must say
# why it cannot play), then with QCard.dll and Kestrance.dll registered: the stock pressed, the
# waste's card dragged across the table and let go, a new deal, the Instructions and Settings
# boxes and the Exit command through the Game menu, the stock pressed until empty and once more to
# turn the waste back. Each step is checked on a screenshot of the display: what the stock, the
# waste and the place the card was dragged to show (felt, a card's face or back) and whether their
# pixels changed. The screenshots stay in build/mingwBITS/player-screens/.
#
#   windows/test-player-under-wine.sh 64     (or 32; the build must exist: windows/test-under-wine.sh)
#
# Its last line is "Kestrance.exe: N passed, N failed", or "Kestrance.exe: skipped: ..." when a
# tool it needs is missing. Exits 1 when a check fails.
set -uo pipefail

bits=${1:?usage: test-player-under-wine.sh 64|32}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/mingw$bits/windows
screens=$root/build/mingw$bits/player-screens
width=1024
height=768

# ImageMagick's own convert, by its full name: another convert may stand before it on the path.
magick=/usr/bin/convert
need=
for tool in Xvfb xdotool import compare "$magick"; do
  command -v "$tool" >/dev/null 2>&1 || need+="${tool##*/} "
done
if [[ -n $need ]]; then
  echo "Kestrance.exe: skipped: no ${need% } (windows/install-tools.sh installs them as root)"
  exit 0
fi

loader=wine
platform=win32
if [[ $bits == 64 ]]; then
  platform=win64
  loader=wine64
  [[ -x /usr/lib/wine/wine64 ]] && loader=/usr/lib/wine/wine64
fi

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEARCH=$platform WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
xvfb_pid=
cleanup() {
  timeout 30 wineserver -k >/dev/null 2>&1
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

passed=0
failed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }
check() { # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  echo "Kestrance.exe: $passed passed, $failed failed"
  exit $((failed > 0))
}

# A display of our own; -displayfd picks a free number, so parallel runs cannot collide.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $scratch/display ]] && break; sleep 0.2; done
if [[ ! -s $scratch/display ]]; then
  cat "$scratch/xvfb.log"
  fail "Xvfb did not start"
  finish
fi
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

echo "creating the $bits-bit Wine prefix with the X11 driver on display $DISPLAY"
if ! timeout 120 "$loader" wineboot --init >"$scratch/wineboot.log" 2>&1; then
  cat "$scratch/wineboot.log"
  fail "wineboot --init of a $platform prefix"
  finish
fi

# Reads and closes the next COUNT message boxes of the session into FILE; returns once it watches.
start_watcher() {
  (cd "$out" && timeout 90 "$loader" message_box_watcher.exe "$1" 60) >"$2" 2>&1 &
  watcher=$!
  for _ in $(seq 100); do grep -q ready "$2" 2>/dev/null && return; sleep 0.1; done
}

# --- before registration: the window says what is missing and ends ---------------------------
start_watcher 1 "$scratch/unregistered.boxes"
(cd "$out" && timeout 90 "$loader" Kestrance.exe) >/dev/null 2>&1
status=$?
wait "$watcher"
check "with nothing registered Kestrance.exe ends with status 1 (it is $status)" test "$status" = 1
tr -d '\r' <"$scratch/unregistered.boxes" | grep -v ready
check "with nothing registered it says so in a box" \
  grep -q '^message box: caption="Kestrance" text="Kestrance.GamePlay could not be created.' \
  "$scratch/unregistered.boxes"
check "and why: Kestrance.GamePlay is not registered for $bits-bit programs" \
  grep -q "^Kestrance.GamePlay is not registered for $bits-bit programs" \
  "$scratch/unregistered.boxes"

for dll in QCard.dll Kestrance.dll; do
  check "$bits-bit regsvr32 $dll" bash -c "cd '$out' && timeout 120 '$loader' regsvr32 /s $dll"
done

# --- the game: the table's places and what a screenshot shows there -------------------------
rm -rf "$screens"
mkdir -p "$screens"
(cd "$out" && timeout 180 "$loader" Kestrance.exe) >"$scratch/player.log" 2>&1 &
player=$!

# The table is laid out from the screen's width (Kestrance.dll's deal): the gap between the
# columns and the left edges of the stock, the waste and the columns, in client pixels.
gap=$(awk -v w="$width" 'BEGIN { print (w - 497) / 8 }')
column_x() { awk -v g="$gap" -v k="$1" 'BEGIN { printf "%d", 71 * (k - 1) + k * g + 0.5 }'; }
stock_x=$(awk -v g="$gap" 'BEGIN { printf "%d", g + 2 + 0.5 }')
stock_y=12
waste_x=$(column_x 2)
waste_y=10
# Where the waste's card is dragged to: below column 4, clear of every card of the deal.
drop_x=$(column_x 4)
drop_y=400

shot() { import -window root "$screens/$1.png" 2>/dev/null; }
# The client area's top-left corner on the screen: where the felt begins.
felt_box() {
  "$magick" "$1" -fuzz 2% -fill black +opaque 'rgb(0,112,48)' -fill white -opaque 'rgb(0,112,48)' \
    -format '%@' info: 2>/dev/null
}
# What a card's left margin shows at a card place (client pixels) of a screenshot: "face" (white),
# "back" (blue), "felt" (green: no card there) or "other".
look() {
  local rgb
  rgb=$("$magick" "$screens/$1.png" -crop "3x6+$((origin_x + $2 + 4))+$((origin_y + $3 + 45))" +repage \
    -scale '1x1!' -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:)
  awk -v rgb="$rgb" 'BEGIN { split(rgb, c, " "); r = c[1]; g = c[2]; b = c[3]
    if (r > 230 && g > 230 && b > 230) print "face"
    else if (b > r + 40 && b > g + 20) print "back"
    else if (g > r + 40 && g > b + 40) print "felt"
    else print "other (" rgb ")" }'
}
expect_look() { # description, shot, x, y, expected look
  local seen
  seen=$(look "$2" "$3" "$4")
  if [[ $seen == "$5" ]]; then pass "$1: $5"; else fail "$1: $seen, expected $5"; fi
}
# How many pixels of the card-sized area at a card place differ between two screenshots.
changed() {
  local area="71x96+$((origin_x + $3))+$((origin_y + $4))"
  compare -metric AE -fuzz 3% "$screens/$1.png[$area]" "$screens/$2.png[$area]" null: 2>&1 |
    awk '{ print int($1) }'
}
expect_changed() { # description, shot before, shot after, x, y, at least (or "none")
  local count
  count=$(changed "$2" "$3" "$4" "$5")
  if [[ $6 == none ]]; then
    if [[ $count -eq 0 ]]; then pass "$1: no pixel changed"; else fail "$1: $count pixels changed"; fi
  elif [[ $count -ge $6 ]]; then
    pass "$1: $count of 6816 pixels changed"
  else
    fail "$1: only $count of 6816 pixels changed"
  fi
}
# Takes the screenshot NAME again and again until the rest of the line, a check of it, holds, for
# at most 5 s: the window draws in its own time, later on a busy machine.
shot_until() {
  local name=$1
  shift
  for _ in $(seq 20); do
    shot "$name"
    "$@" && return
    sleep 0.25
  done
}
shows() { [[ $(look "$1" "$2" "$3") == "$4" ]]; }         # shot x y look
shows_no() { [[ $(look "$1" "$2" "$3") != "$4" ]]; }      # shot x y look
move_to() { xdotool mousemove "$((origin_x + $1))" "$((origin_y + $2))"; } # x y in client pixels
press_at() { # x y (client): one click
  move_to "$1" "$2"
  xdotool click 1
}
menu() { # the Game menu's item by its access key, as a player types it
  xdotool key alt+g
  sleep 0.4
  xdotool key "$1"
  sleep 0.6
}

# The window opens maximised and deals: wait until the felt covers its client area.
box=
for _ in $(seq 120); do
  kill -0 "$player" 2>/dev/null || break
  if shot 0-dealt; then
    box=$(felt_box "$screens/0-dealt.png")
    [[ ${box%%x*} =~ ^[0-9]+$ ]] && ((${box%%x*} > 900)) && break
  fi
  box=
  sleep 0.5
done
if [[ -z $box ]]; then
  tr -d '\r' <"$scratch/player.log"
  fail "Kestrance.exe showed no dealt table within 60 s"
  finish
fi
sleep 0.5
shot 0-dealt
box=$(felt_box "$screens/0-dealt.png")
read -r origin_x origin_y <<<"$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/' <<<"$box")"
client_w=${box%%x*}
pass "the window shows a dealt table: client area ${box%%+*} at ($origin_x, $origin_y)"
check "the client area is as wide as the table ($client_w >= $(($(column_x 7) + 71)))" \
  test "$client_w" -ge $(($(column_x 7) + 71))
expect_look "dealt: the stock" 0-dealt "$stock_x" "$stock_y" back
expect_look "dealt: the waste" 0-dealt "$waste_x" "$waste_y" felt
expect_look "dealt: column 1" 0-dealt "$(column_x 1)" 121 face

# The stock pressed: its top card goes face up onto the waste.
press_at $((stock_x + 30)) $((stock_y + 40))
shot_until 1-stock-pressed shows 1-stock-pressed "$waste_x" "$waste_y" face
expect_look "stock pressed: the waste" 1-stock-pressed "$waste_x" "$waste_y" face
expect_look "stock pressed: the stock" 1-stock-pressed "$stock_x" "$stock_y" back
expect_changed "stock pressed: the waste" 0-dealt 1-stock-pressed "$waste_x" "$waste_y" 1000

# The waste's card dragged below column 4: while the button is held, it follows the pointer and
# leaves the waste; let go on the felt, it goes back.
grab_x=$((waste_x + 35))
grab_y=$((waste_y + 48))
move_to "$grab_x" "$grab_y"
xdotool mousedown 1
sleep 0.3
for step in 1 2 3 4; do
  move_to $((grab_x + (drop_x - waste_x) * step / 4)) $((grab_y + (drop_y - waste_y) * step / 4))
  sleep 0.15
done
shot_until 2-dragging shows 2-dragging "$drop_x" "$drop_y" face
xdotool mouseup 1
shot_until 3-dropped shows 3-dropped "$drop_x" "$drop_y" felt
expect_look "dragging: the waste" 2-dragging "$waste_x" "$waste_y" felt
expect_look "dragging: under the pointer" 2-dragging "$drop_x" "$drop_y" face
expect_changed "dragging: the place under the pointer" 1-stock-pressed 2-dragging \
  "$drop_x" "$drop_y" 1000
expect_look "let go on the felt: the waste" 3-dropped "$waste_x" "$waste_y" face
expect_look "let go on the felt: where it was let go" 3-dropped "$drop_x" "$drop_y" felt
expect_changed "let go on the felt: the waste, against before the drag" 1-stock-pressed 3-dropped \
  "$waste_x" "$waste_y" none
expect_changed "let go on the felt: where it was let go, against before the drag" \
  1-stock-pressed 3-dropped "$drop_x" "$drop_y" none

# Game > Deal: a new game, the waste empty again.
menu d
shot_until 4-dealt-again shows 4-dealt-again "$waste_x" "$waste_y" felt
expect_look "Game > Deal: the waste" 4-dealt-again "$waste_x" "$waste_y" felt
expect_look "Game > Deal: the stock" 4-dealt-again "$stock_x" "$stock_y" back

# Game > Instructions and Game > Settings: the game's two message boxes, read and closed, each
# before the next command is typed (while a box is open, the keys are the box's).
: >"$scratch/menu.boxes"
for key in i s; do
  start_watcher 1 "$scratch/menu-$key.boxes"
  menu "$key"
  wait "$watcher"
  cat "$scratch/menu-$key.boxes" >>"$scratch/menu.boxes"
  sleep 0.5
done
tr -d '\r' <"$scratch/menu.boxes" | grep '^message box'
for expected in \
  'caption="No Instructions!" text="Sorry, no instructions available yet, check out the website for updates." buttons=OK icon=none' \
  'caption="No Settings!" text="Sorry, no settings to play with yet, check out the website for updates." buttons=OK icon=none'; do
  check "Game menu: $expected" grep -qxF "message box: $expected" <(tr -d '\r' <"$scratch/menu.boxes")
done

# The 24 stock cards dealt one press at a time, with the left, the right and the middle button
# in turn (every button presses alike), each press away from the last by more than a
# double-click's distance so that none is a double-click; then one more press on the empty stock
# turns the waste back.
buttons=(1 3 2) # xdotool's numbers: left, right, middle
for n in $(seq 24); do
  if ((n % 2)); then
    move_to $((stock_x + 20)) $((stock_y + 30))
  else
    move_to $((stock_x + 50)) $((stock_y + 70))
  fi
  xdotool click "${buttons[n % 3]}"
  sleep 0.12
done
shot_until 5-stock-empty shows_no 5-stock-empty "$stock_x" "$stock_y" back
check "24 presses with the three buttons in turn: the empty stock shows no card back" \
  test "$(look 5-stock-empty "$stock_x" "$stock_y")" != back
expect_look "24 presses: the waste" 5-stock-empty "$waste_x" "$waste_y" face
press_at $((stock_x + 30)) $((stock_y + 40))
shot_until 6-recycled shows 6-recycled "$stock_x" "$stock_y" back
expect_look "the empty stock pressed: the stock" 6-recycled "$stock_x" "$stock_y" back
expect_look "the empty stock pressed: the waste" 6-recycled "$waste_x" "$waste_y" felt

# Game > Exit closes the window and ends the program with status 0.
menu x
wait "$player"
status=$?
check "Game > Exit ends Kestrance.exe with status 0 (it is $status)" test "$status" = 0
finish
