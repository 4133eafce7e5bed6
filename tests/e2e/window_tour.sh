#!/bin/bash
# The game in a real window (run under Xvfb): it opens on the title screen; a click with
# xdotool on the normal-mode button opens the level select, a click on level 1 starts it, the
# window resized to a square keeps the level inside plain letterbox bars, Escape asks
# "Quit vmqotl?" over the paused level, "Keep playing" goes on, and "Quit" ends the game
# cleanly. Window pictures taken along the way show each screen (a few
# regions compared, not whole pictures).
#
#   with_xvfb.sh "-screen 0 1280x800x24" window_tour.sh BIN RES_ROOT WORK_DIR
#
# The window opens at the 540 x 304 design size (--window), so window pixels are design points with y
# pointing down.
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
HERE=$(cd "$(dirname "$0")" && pwd)
PIXELS="/usr/bin/python3 $HERE/pixels.py"
rm -rf "$WORK"
mkdir -p "$WORK"

"$BIN" --window 540x304 --res-root "$ROOT" --data-dir "$WORK/data" >"$WORK/game.out" 2>"$WORK/game.log" &
game=$!
fail() {
    echo "FAIL: $*" >&2
    cat "$WORK/game.log" >&2
    kill "$game" 2>/dev/null || true
    exit 1
}

# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
wait_for_window

# shot NAME: waits for the screen to settle, then takes the window's picture.
shot() {
    sleep "${2:-1.0}"
    import -window "$window" "$WORK/$1.png" || fail "no picture of the window for $1"
}
# click X Y: a left click at design point (X, Y), origin bottom-left.
click() {
    xdotool mousemove --window "$window" "$1" "$((304 - $2))" click 1
}
region_near() { $PIXELS near "$WORK/$1.png" "${@:2}" || fail "$1: ${*:2}"; }

shot title 1.5
read -r w h <<<"$(identify -format '%w %h' "$WORK/title.png")"
[[ "$w" -ge 540 && "$h" -ge 304 ]] || fail "the window is ${w}x${h}, smaller than the design size"
# The green normal-mode button in the lower middle.
region_near title 240 88 60 10 157 178 150 15

click 270 93
shot select
# Level 1 open (orange), level 2 locked (grey).
region_near select 30 205 30 15 236 183 119 15
region_near select 120 205 30 15 164 157 147 15
# The level select behind its light shade is close to the button green: only its blue differs much.
$PIXELS differ "$WORK/title.png" "$WORK/select.png" 240 88 60 10 20 || fail "the title still shows"

click 45 201
shot level 2.0
$PIXELS differ "$WORK/select.png" "$WORK/level.png" 30 205 30 15 30 || fail "level 1 did not start"
grep -q "store:" "$WORK/game.log" || fail "the game did not open its save"

# Resized to a square, the running level keeps to the letterbox: bars above and below, plain.
xdotool windowmove "$window" 0 0 windowsize "$window" 800 800
shot square 1.0
[[ "$(identify -format '%wx%h' "$WORK/square.png")" == 800x800 ]] || fail "the window did not become 800x800"
$PIXELS bars "$WORK/square.png" || fail "the square window's bars are not plain"

# Back to the starting size, so the answers below sit where the clicks go.
xdotool windowsize "$window" 540 304
sleep 0.5
# Escape asks first: the quit question shows over the paused level and the game goes on.
xdotool key --window "$window" Escape
shot quit 0.8
kill -0 "$game" 2>/dev/null || fail "Escape ended the game without asking"
$PIXELS differ "$WORK/level.png" "$WORK/quit.png" 150 140 240 40 30 || fail "no quit question shows"
# "Keep playing" (left answer) takes it away; a second Escape and "Quit" (right) end the game.
click 208 126
shot kept 0.8
kill -0 "$game" 2>/dev/null || fail "Keep playing ended the game"
$PIXELS differ "$WORK/quit.png" "$WORK/kept.png" 150 140 240 40 30 || fail "the question stayed"
xdotool key --window "$window" Escape
sleep 0.5
click 332 126
wait_for_exit "Quit did not end the game"
wait "$game" || fail "the game ended with an error after Quit"
[[ "$(sqlite3 "$WORK/data/store.sqlite3" "select value from kv where key = 'tl'")" == 5 ]] ||
    fail "starting level 1 did not spend a heart"
echo "window tour passed"
