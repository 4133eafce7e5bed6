#!/bin/bash
# Sharing a level through the real game, headless and scripted: from the title, a level of six
# kinds is built from nothing in the editor, CHECK proves it and SHARE gives its code; that code,
# opened in a fresh data folder, is won with three stars by the proof's own route (its tap frames
# as script taps). A level the search cannot win is refused for sharing, and so is one never
# checked; neither gives a code.
#
#   share_session.sh BIN RES_ROOT WORK_DIR
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
step=""
fail() {
    echo "FAIL [$step]: $*" >&2
    exit 1
}
run() { "$BIN" --headless --res-root "$ROOT" --seed 1 "$@"; }

# The editor's map starts at zoom 258/608 with its bottom-left corner at (0, 46): the level-file
# point (x, y) (y down) is on screen at (0.424342 x, 46 + 0.424342 (608 - y)). The action column
# is at x 507 (CHECK 56, SHARE 18); the palette's tiles sit along the bottom, 46 apart from x 62.
TO_SELECT='1 tap 270 93                  # title: play
2 drag 500 150 100 150 0.3    # to the player levels, after chapter 4
2.5 drag 500 150 100 150 0.3
3 drag 500 150 100 150 0.3
3.5 drag 500 150 100 150 0.3
4.5 tap 405 104               # NEW'

step="build, prove and share"
{
    echo "$TO_SELECT"
    cat <<'SCRIPT'
5 drag 50.92 174.99 212.17 219.13 0.5    # the start window to (500, 200)
5.8 drag 407.37 174.99 309.77 176.70 0.5 # the goal window to (730, 300)
6.6 tap 154 23                # normal ring
6.9 tap 212.17 176.70         # (500, 300), below the start
7.2 tap 263.09 176.70         # (620, 300)
7.5 tap 454 23                # the palette's second page
7.8 tap 246 23                # rose
8.1 tap 237.63 193.67         # (560, 260), between the rings and above them
8.4 tap 108 23                # gear, out of the way
8.7 tap 424.34 270.05         # (1000, 80)
9 tap 200 23                  # TNT, out of the way
9.3 tap 424.34 66.37          # (1000, 560)
9.6 tap 507 56                # CHECK
9.7 wait check 600            # the search's time is real time; the game's clock waits
10 tap 507 18                 # SHARE
SCRIPT
} >"$WORK/build.txt"
run --data-dir "$WORK/maker" --script "$WORK/build.txt" --run-for 11 >"$WORK/build.out" \
    2>"$WORK/build.log" || fail "the run failed: $(tail -n 5 "$WORK/build.log")"
proven=$(grep -m 1 -o 'check: proven, tap frames[ 0-9]*' "$WORK/build.log") ||
    fail "not proven: $(grep -m 3 'check:' "$WORK/build.log")"
frames=${proven#check: proven, tap frames}
code=$(grep -m 1 -o "share: .*: 1[A-Za-z0-9_-]*$" "$WORK/build.log" | grep -o '1[A-Za-z0-9_-]*$') ||
    fail "no code shared: $(grep 'share:' "$WORK/build.log" | sort | uniq -c)"
echo "proven with taps at frames$frames; code of ${#code} characters"

step="the shared code is won by the proof's route"
for f in $frames; do
    awk -v f="$f" 'BEGIN { printf "%.4f tap 270 100\n", (f - 0.5) / 60 }'
done >"$WORK/route.txt"
out=$(run --data-dir "$WORK/fresh" --play-code "$code" --script "$WORK/route.txt" 2>"$WORK/play.log")
last=$(tail -n 1 <<<"$out")
[[ $last =~ ^result:\ won\ .*stars=3$ ]] || fail "got: $last (route: $(tr '\n' ' ' <"$WORK/route.txt"))"

step="a level that is never checked or cannot be won is not shared"
{
    echo "$TO_SELECT"
    echo "5 tap 507 18                # SHARE before any check"
    echo "5.5 tap 507 56              # CHECK the empty level: nothing to land on"
    echo "5.6 wait check 600"
    echo "6 tap 507 18                # SHARE"
} >"$WORK/refused.txt"
run --data-dir "$WORK/refused" --script "$WORK/refused.txt" --run-for 7 >"$WORK/refused.out" \
    2>"$WORK/refused.log" || fail "the run failed: $(tail -n 5 "$WORK/refused.log")"
grep -q "share: only a proven level can be shared" "$WORK/refused.log" ||
    fail "no refusal before the check: $(grep 'share:' "$WORK/refused.log" | head -n 3)"
grep -q "check: no route found" "$WORK/refused.log" ||
    fail "the empty level was not answered 'no route found': $(grep 'check:' "$WORK/refused.log")"
grep -q "share: cannot share: the check found no route" "$WORK/refused.log" ||
    fail "no refusal after the check: $(grep 'share:' "$WORK/refused.log" | sort | uniq -c)"
! grep -q "share: .*: 1[A-Za-z0-9_-]*$" "$WORK/refused.log" || fail "a code was shared"
echo "share session: all checks passed"
