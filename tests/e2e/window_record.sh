#!/bin/bash
# A run recorded in a real window (run under Xvfb): two clicks on level 1 and Escape are in the
# --record file as a script, at the points clicked, after a header naming the start and the
# seed; Escape ends a recorded run at once (no quit question, whose answer could not be
# replayed); the game and a headless replay of the file both end with a "result:" line.
#
#   with_xvfb.sh "-screen 0 1280x800x24" window_record.sh BIN RES_ROOT WORK_DIR
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"

"$BIN" --window 540x304 --level 1 --seed 4 --record "$WORK/run.txt" --res-root "$ROOT" \
    --data-dir "$WORK/data" >"$WORK/game.out" 2>"$WORK/game.log" &
game=$!
fail() {
    echo "FAIL: $*" >&2
    cat "$WORK/game.log" "$WORK/run.txt" >&2 || true
    kill "$game" 2>/dev/null || true
    exit 1
}

# shellcheck source=game_window.sh
source "$(dirname "$0")/game_window.sh"
wait_for_window

# Window pixels are design points with y pointing down.
sleep 3.5
xdotool mousemove --window "$window" 270 154 click 1
sleep 1.4
xdotool mousemove --window "$window" 100 104 click 1
sleep 1
xdotool key --window "$window" Escape
wait_for_exit "Escape did not end the recorded run"
wait "$game" || fail "the game ended with an error"

grep -q "^# vmqotl " "$WORK/run.txt" || fail "the recording names no version"
grep -q "^# started on: level 1 (normal)$" "$WORK/run.txt" || fail "the recording names no start"
grep -q "^# seed: 4$" "$WORK/run.txt" || fail "the recording names no seed"
events=$(grep -v '^#' "$WORK/run.txt" | awk '{print $2, $3, $4}' | tr '\n' ';')
[[ "$events" == "tap 270 150;tap 100 200;key back ;" ]] ||
    fail "the recording holds '$events', not the two clicks and Escape"
tail -n 1 "$WORK/game.out" | grep -q "^result: " || fail "the recorded run printed no result"

SDL_VIDEODRIVER=dummy "$BIN" --headless --level 1 --seed 4 --script "$WORK/run.txt" \
    --res-root "$ROOT" --data-dir "$WORK/replay" >"$WORK/replay.out" 2>"$WORK/replay.log" ||
    fail "the headless replay failed"
tail -n 1 "$WORK/replay.out" | grep -q "^result: " || fail "the replay printed no result"
echo "window record passed: $(tail -n 1 "$WORK/game.out") / replay $(tail -n 1 "$WORK/replay.out")"
