#!/bin/bash
# A new player's tour through the real game, headless and scripted: title, normal mode, level
# select, level 1 won, level 2 opened, a death and a retry that costs a heart, the refill panel
# with no hearts, the shop refusing and then buying and choosing a character, the music switch
# off and on, extreme mode locked, then unlocked and played to its result panel. After each run
# the saved keys are read with the sqlite3 client, not with the game's own code.
#
#   menus_tour.sh BIN RES_ROOT WORK_DIR
#
# Taps are design points (540 x 304, origin bottom-left) at game seconds; every run starts at
# the title screen, so each step's script begins there.
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
HERE=$(cd "$(dirname "$0")" && pwd)
PIXELS="/usr/bin/python3 $HERE/pixels.py"
DATA=$WORK/data
STORE=$DATA/store.sqlite3
rm -rf "$WORK"
mkdir -p "$WORK"

step=""
fail() {
    echo "FAIL [$step]: $*" >&2
    echo "--- store ---" >&2
    sqlite3 "$STORE" "select key, value from kv order by key" >&2 || true
    exit 1
}

# run NAME SECONDS: plays $WORK/NAME.txt, keeps its output, log and last-frame picture.
run() {
    local name=$1 seconds=$2
    step=$name
    if ! "$BIN" --headless --seed 1 --res-root "$ROOT" --data-dir "$DATA" \
        --script "$WORK/$name.txt" --run-for "$seconds" --screenshot "$WORK/$name.png" \
        >"$WORK/$name.out" 2>"$WORK/$name.log"; then
        cat "$WORK/$name.log" >&2
        fail "the game exited with an error"
    fi
}
# taps NAME LINE...: writes the input script NAME, one event a line.
taps() {
    local name=$1
    shift
    printf '%s\n' "$@" >"$WORK/$name.txt"
}
value() { sqlite3 "$STORE" "select value from kv where key = '$1'"; }
expect() {
    local got
    got=$(value "$1")
    [[ "$got" == "$2" ]] || fail "\"$1\" is '$got', expected '$2'"
}
absent() {
    [[ -z "$(sqlite3 "$STORE" "select 1 from kv where key = '$1'")" ]] || fail "\"$1\" was written"
}
logged() { grep -qF "$2" "$WORK/$1.log" || fail "the log does not say '$2'"; }
not_logged() { ! grep -qF "$2" "$WORK/$1.log" || fail "the log says '$2'"; }
result() {
    local last
    last=$(tail -n 1 "$WORK/$1.out")
    [[ "$last" =~ $2 ]] || fail "the result line is '$last', expected /$2/"
}
# put KEY TYPE VALUE: seeds a saved key (type 1 integer, 2 boolean, 3 text) while no game runs.
put() {
    sqlite3 "$STORE" "insert or replace into kv(key, type, value) values ('$1', $2, $3)"
}

PLAY="tap 270 93"
LEVEL1="tap 45 201"
LEVEL2="tap 135 201"
OVER_RETRY="tap 316 74"
WIN_TO_SELECT="tap 200 74"
SHOP="tap 485 54"
CHARACTER2="tap 270 63"
SETTINGS="tap 55 54"
MUSIC="tap 205 71"
EXTREME="tap 270 36"
OPEN_LOOK="236 183 119"
LOCKED_LOOK="164 157 147"

# 1. A fresh install: normal mode, level 1 won along its three-star route, back to the level
#    select, which now shows level 2 open.
taps fresh_level1 "0.5 $PLAY" "1.5 $LEVEL1" "5.125 tap 270 100" "6.7417 tap 270 100" \
    "10.0 $WIN_TO_SELECT"
run fresh_level1 12
expect maximum 0
result fresh_level1 "^result: won roses=1/1 stars=3$"
expect starnum "30000000000000000000000000000000000000000000000000"
expect unlock "110000000000000000000000000000000000000000000000"
expect meigui 1
expect tl 6 # spent on the start, given back by the win
$PIXELS near "$WORK/fresh_level1.png" 30 205 30 15 $OPEN_LOOK 12 || fail "level 1 does not look open"
$PIXELS near "$WORK/fresh_level1.png" 120 205 30 15 $OPEN_LOOK 12 || fail "level 2 does not look open"
$PIXELS near "$WORK/fresh_level1.png" 210 205 30 15 $LOCKED_LOOK 12 || fail "level 3 does not look locked"

# 2. Level 2 with a tap at the wrong moment: a death, the game-over panel, a retry that spends
#    a heart (the level start spent one already).
taps death_retry "0.5 $PLAY" "1.5 $LEVEL2" "6.1 tap 270 100" "11.0 $OVER_RETRY"
run death_retry 13
logged death_retry "level 2: game-over panel opened"
expect dieCount 1
expect tl 4

# 3. No hearts left (a full save made now with 17:59 to go): tapping level 1 opens the refill
#    panel and starts nothing.
read -r year mon day hour min sec <<<"$(date +'%Y %-m %-d %-H %-M %-S')"
for kv in "year $year" "mon $mon" "day $day" "hour $hour" "min $min" "sec $sec" \
    "countmin 17" "countsec 59" "tl 0"; do
    put "${kv% *}" 1 "${kv#* }"
done
taps no_hearts "0.5 $PLAY" "1.5 $LEVEL1"
run no_hearts 2.5
not_logged no_hearts "level 1: "
result no_hearts "^result: playing roses=0/0"
expect tl 0
$PIXELS differ "$WORK/no_hearts.png" "$WORK/fresh_level1.png" 200 120 140 60 25 ||
    fail "no refill panel over the level select"

# 4. The shop, on a fresh store of its own: no roses, so character 2 is not bought; with 1000
#    roses seeded it is bought, and a second press chooses it.
TOUR_DATA=$DATA
DATA=$WORK/shop_data
STORE=$DATA/store.sqlite3
taps shop_refuses "0.5 $SHOP" "1.5 $CHARACTER2"
run shop_refuses 2.5
expect juese 100000
absent meigui
absent jueseIndex
put meigui 1 1000
taps shop_buys "0.5 $SHOP" "1.5 $CHARACTER2" "2.5 $CHARACTER2"
run shop_buys 3.5
expect meigui 0
expect juese 110000
expect jueseIndex 2
DATA=$TOUR_DATA
STORE=$DATA/store.sqlite3

# 5. Settings: the music switch off, and at the next start on again.
taps music_off "0.5 $SETTINGS" "1.2 $MUSIC"
run music_off 2
expect music 0
taps music_on "0.5 $SETTINGS" "1.2 $MUSIC"
run music_on 2
expect music 1

# 6. Extreme mode is locked: its button opens the notice and changes nothing saved.
taps extreme_locked "0.5 $EXTREME"
run extreme_locked 1.5
expect maximum 0
absent fuhuoNum
absent maximumDanqianguoguanshu
not_logged extreme_locked "panel opened"

# 7. A store with every level won: extreme mode opens and a run is played to its result panel.
put unlock 3 "'$(printf '1%.0s' {1..48})'"
put starnum 3 "'$(printf '3%.0s' {1..48})00'"
put maximumenable 2 1
put fuhuoNum 1 3
events=("0.5 $EXTREME")  # open, the button keeps its place
for t in $(seq 4 0.7 12); do events+=("$t tap 270 100"); done
taps extreme_run "${events[@]}"
run extreme_run 20
expect maximum 1
logged extreme_run "game-over panel opened"
result extreme_run "^result: died"
[[ "$(value fuhuoNum)" == 0 ]] || fail "the extreme run did not start with fuhuoNum 0"
echo "tour passed: $(ls "$WORK"/*.txt | wc -l) runs"
