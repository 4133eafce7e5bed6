#!/bin/bash
# The window's own keys in a real window (run under Xvfb): Alt+Enter, let go Alt first, and F11
# switch fullscreen and back (the window says so in the log: a bare X server without a window
# manager may keep its size), and neither their presses nor their releases reach the level: the
# run's record (--record, which writes every tap the level is given, keyboard taps included)
# holds no tap from them. A plain Enter afterwards does tap, so the record would show one.
#
#   with_xvfb.sh "-screen 0 1280x800x24" window_keys.sh BIN RES_ROOT WORK_DIR
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
RECORD=$WORK/run.script

"$BIN" --window 540x304 --level 1 --seed 1 --record "$RECORD" --res-root "$ROOT" \
    --data-dir "$WORK/data" >"$WORK/game.out" 2>"$WORK/game.log" &
game=$!
fail() {
    echo "FAIL: $*" >&2
    cat "$WORK/game.log" >&2
    [[ -f "$RECORD" ]] && cat "$RECORD" >&2
    kill "$game" 2>/dev/null || true
    exit 1
}
taps() { grep -c " tap " "$RECORD" || true; }
switches() { grep -c "window: fullscreen" "$WORK/game.log" || true; }

# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
wait_for_window
sleep 2.0  # the level's start: the character comes out onto its first ring

# Alt+Enter with Alt let go before Enter: the release the level used to take as a tap.
xdotool keydown --window "$window" alt keydown --window "$window" Return \
    keyup --window "$window" alt keyup --window "$window" Return
sleep 1.0
grep -q "window: fullscreen on" "$WORK/game.log" || fail "Alt+Enter did not switch to fullscreen"
xdotool keydown --window "$window" alt keydown --window "$window" Return \
    keyup --window "$window" Return keyup --window "$window" alt
sleep 1.0
grep -q "window: fullscreen off" "$WORK/game.log" || fail "Alt+Enter again did not switch back"
xdotool key --window "$window" F11
sleep 1.0
xdotool key --window "$window" F11
sleep 1.0
[[ "$(switches)" -eq 4 ]] || fail "$(switches) fullscreen switches for two Alt+Enter and two F11"
[[ "$(taps)" -eq 0 ]] || fail "the window's keys reached the level as taps"

# The control: a plain Enter is the game's tap.
xdotool key --window "$window" Return
sleep 1.0
[[ "$(taps)" -eq 1 ]] || fail "a plain Enter did not tap ($(taps) taps recorded)"

kill "$game"
wait "$game" 2>/dev/null || true
echo "window keys: fullscreen switched, no tap from Alt+Enter or F11"
