#!/bin/bash
# The game started in a real window again and again (run under Xvfb, with a sound device that
# opens: SDL's dummy or disk driver): every start opens the device and loads every sound the
# title asks for. A start that logs a sound it cannot load plays the whole run silent, so one
# is a failure. The starts race the picture decoders' first moments; they fail by chance, so
# one start says little and many are run.
#
#   with_xvfb.sh "-screen 0 1280x800x24" sound_starts.sh BIN RES_ROOT WORK_DIR [STARTS]   (default 30)
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
STARTS=${4:-30}
rm -rf "$WORK"
mkdir -p "$WORK"

failed=0
for i in $(seq 1 "$STARTS"); do
    log="$WORK/start$i.log"
    # One second holds the device opening (second frame) and the title's effects loading
    # after it, one a frame.
    "$BIN" --window 540x304 --run-for 1.0 --res-root "$ROOT" --data-dir "$WORK/data" \
        >"$WORK/start$i.out" 2>"$log" || {
        echo "start $i: the game failed (status $?)" >&2
        failed=$((failed + 1))
        continue
    }
    if ! grep -q "audio: .* Hz" "$log"; then
        echo "start $i: the sound device did not open" >&2
        grep "audio" "$log" >&2 || true
        failed=$((failed + 1))
    elif grep -q "audio: cannot load" "$log"; then
        echo "start $i: sounds that did not load:" >&2
        grep "audio: cannot load" "$log" >&2
        failed=$((failed + 1))
    fi
done
echo "$failed of $STARTS starts without all their sounds"
[[ "$failed" -eq 0 ]]
