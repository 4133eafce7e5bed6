#!/bin/bash
# Level codes through the real game, headless: a game level's code printed by --code-of, played
# with --play-code in a fresh data folder and won by the level's own three-star route (no heart
# spent, the stars kept under the level's own key); bad codes and non-levels refused with exit
# 2 before anything is saved.
#
#   level_code.sh BIN RES_ROOT WORK_DIR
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

step="code of a game level"
code=$(run --code-of "$ROOT/res/tmx/stage48.tmx") || fail "--code-of failed"
[[ $code =~ ^1[A-Za-z0-9_-]+$ ]] || fail "not a code: $code"

step="the code plays and its route wins"
out=$(run --data-dir "$WORK/fresh" --play-code "$code" \
      --script "$ROOT/tools/levelcheck/routes/stage48.script" 2>/dev/null)
last=$(tail -n 1 <<<"$out")
[[ $last == "result: won roses=4/4 stars=3" ]] || fail "got: $last"
keys=$(sqlite3 "$WORK/fresh/store.sqlite3" "select key || '=' || value from kv order by key")
grep -q '^mystars\.[0-9a-f]\{8\}=3$' <<<"$keys" || fail "no stars of its own: $keys"
! grep -q '^starnum=' <<<"$keys" || fail "the 48 levels' stars were written: $keys"
! grep -q '^tl=' <<<"$keys" || fail "a heart was spent: $keys"

step="refused"
swap=A
[[ ${code:40:1} == A ]] && swap=B
printf '<map><objectgroup name="object"/></map>' >"$WORK/empty.tmx"
cases=(
    "bad code|--play-code|not-a-code|starts with '1'"
    "damaged code|--play-code|${code:0:40}$swap${code:41}|damaged"
    "not a level|--code-of|$WORK/empty.tmx|not a level file"
    "no such file|--code-of|$WORK/missing.tmx|--code-of"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name option value says <<<"$c"
    step="refused: $name"
    set +e
    msg=$(run --data-dir "$WORK/refused" "$option" "$value" 2>&1 >/dev/null)
    rc=$?
    set -e
    [[ $rc == 2 ]] || fail "exit $rc, expected 2"
    grep -qF -- "$says" <<<"$msg" || fail "message: $msg"
    [[ ! -e $WORK/refused ]] || fail "the data folder was touched"
done

step="a code and a level together"
set +e
run --data-dir "$WORK/refused" --play-code "$code" --level 3 >/dev/null 2>&1
rc=$?
set -e
[[ $rc == 2 ]] || fail "exit $rc, expected 2"
echo "level codes: all checks passed"
