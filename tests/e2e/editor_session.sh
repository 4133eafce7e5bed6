#!/bin/bash
# The editor through the real game, headless and scripted, in a fresh data folder: from the
# title to the level select's last page, NEW, six kinds placed by taps and by a drag from the
# palette, a property raised, an undo and a redo, SAVE and BACK. The level file it leaves in
# levels/ is read back with the game's own --code-of (a playable level) and by its text.
#
#   editor_session.sh BIN RES_ROOT WORK_DIR
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Design points: the palette's tiles sit along the bottom (centres 46 apart from x 62), the
# action column on the right (x 507: BACK 284, SAVE 246, UNDO 170, REDO 132).
cat >"$WORK/session.txt" <<'SCRIPT'
1 tap 270 93                  # title: play
2 drag 500 150 100 150 0.3    # to the player's levels, after chapter 4
2.5 drag 500 150 100 150 0.3
3 drag 500 150 100 150 0.3
3.5 drag 500 150 100 150 0.3
4.5 tap 405 104               # NEW
5 tap 154 23                  # normal ring ...
5.3 tap 200 150               # ... placed
5.6 tap 200 23                # fixed ring
5.9 tap 260 220
6.2 tap 246 23                # random ring
6.5 tap 320 150
6.8 drag 292 23 380 220 0.3   # a jump ring dragged from the palette onto the map
7.5 tap 338 23                # stealth ring
7.8 tap 420 150
8.1 tap 384 23                # timer
8.4 tap 440 100
8.7 hold 200 150 0.5          # the normal ring, chosen by a long press
9.4 tap 134 246               # its size: +
9.7 tap 507 170               # UNDO the size
10 tap 507 132                # REDO it
10.3 tap 507 246              # SAVE
10.6 tap 507 284              # BACK
SCRIPT
"$BIN" --headless --res-root "$ROOT" --data-dir "$WORK/data" --seed 1 \
    --script "$WORK/session.txt" --run-for 12 >"$WORK/out.txt" 2>&1 || fail "the run failed"
FILE=$WORK/data/levels/level-1.tmx
[[ -f $FILE ]] || fail "no level saved: $(ls -R "$WORK/data")"
"$BIN" --code-of "$FILE" >/dev/null || fail "the saved level is no playable level"
for type in 25 22 0 1 2 3 9 4; do
    grep -q "name=\"type\" type=\"int\" value=\"$type\"" "$FILE" || fail "no object of type $type"
done
grep -q 'name="scale" type="float" value="0.5"' "$FILE" || fail "the raised size is not saved"
[[ $(grep -c '<object ' "$FILE") == 8 ]] || fail "expected 8 objects, got $(grep -c '<object ' "$FILE")"
echo "editor session: all checks passed"
