#!/bin/bash
# The in-game proof through the real game, headless: a small player's level proved by --prove,
# its route's taps written as a --script and played with --play-code in a fresh data folder win
# with three stars; a level whose goal is out of reach ends "no route" with where the search got
# furthest; a file that is no level fails with a message; the same level proves the same twice.
#
#   proof_route.sh BIN RES_ROOT WORK_DIR
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
FIX=$ROOT/tests/editor/fixtures
rm -rf "$WORK"
mkdir -p "$WORK"

step=""
fail() {
    echo "FAIL [$step]: $*" >&2
    exit 1
}
prove() { "$BIN" --res-root "$ROOT" --prove "$@" 2>/dev/null; }

step="a small level is proven"
set +e
prove "$FIX/proof-small.tmx" >"$WORK/small.txt"
rc=$?
set -e
[[ $rc == 0 ]] || fail "exit $rc: $(cat "$WORK/small.txt")"
grep -qx 'proof verdict proven' "$WORK/small.txt" || fail "$(cat "$WORK/small.txt")"
taps=$(sed -n 's/^proof taps //p' "$WORK/small.txt")
[[ -n $taps ]] || fail "no taps"
grep -q '^proof difficulty [1-5]$' "$WORK/small.txt" || fail "no difficulty"
grep -q '^proof trail [0-9]' "$WORK/small.txt" || fail "no trail"

step="its taps win the level with three stars"
for f in $taps; do awk -v f="$f" 'BEGIN { printf "%.4f tap 270 100\n", (f - 0.5) / 60 }'; done \
    >"$WORK/route.script"
code=$("$BIN" --headless --res-root "$ROOT" --code-of "$FIX/proof-small.tmx" 2>/dev/null)
out=$("$BIN" --headless --res-root "$ROOT" --seed 1 --data-dir "$WORK/fresh" --play-code "$code" \
      --script "$WORK/route.script" 2>/dev/null)
last=$(tail -n 1 <<<"$out")
[[ $last == "result: won roses=1/1 stars=3" ]] || fail "got: $last"

step="the same level proves the same again"
prove "$FIX/proof-small.tmx" >"$WORK/again.txt" || fail "exit $?"
grep -v '^proof progress' "$WORK/small.txt" >"$WORK/a" || true
grep -v '^proof progress' "$WORK/again.txt" >"$WORK/b" || true
cmp -s "$WORK/a" "$WORK/b" || fail "$(diff "$WORK/a" "$WORK/b" | head -5)"

step="a goal out of reach: no route, and where the search got"
set +e
prove "$FIX/proof-goal-out-of-reach.tmx" >"$WORK/far.txt"
rc=$?
set -e
[[ $rc == 4 ]] || fail "exit $rc"
grep -qx 'proof verdict noroute' "$WORK/far.txt" || fail "$(cat "$WORK/far.txt")"
# The search stood on the one ring and no further.
grep -qx 'proof furthest 160.0 338.5' "$WORK/far.txt" || fail "$(grep furthest "$WORK/far.txt")"
grep -q '^proof message no route found' "$WORK/far.txt" || fail "no message"

step="no level at all"
printf '<map><objectgroup name="object"/></map>' >"$WORK/empty.tmx"
set +e
prove "$WORK/empty.tmx" >"$WORK/empty.txt"
rc=$?
set -e
[[ $rc == 2 ]] || fail "exit $rc"
grep -qx 'proof verdict failed' "$WORK/empty.txt" || fail "$(cat "$WORK/empty.txt")"
grep -q '^proof message .*not a level file' "$WORK/empty.txt" || fail "$(cat "$WORK/empty.txt")"

step="standard input"
prove - <"$FIX/proof-small.tmx" | grep -qx 'proof verdict proven' || fail "not proven from stdin"
echo "proof route checks passed"
