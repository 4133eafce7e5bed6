#!/bin/bash
# What the player sees in a real window against the headless software picture of the same game
# moment. Scripted runs step exact 1/60 s frames in a window as they do headless, so both reach
# the same frame; a window's --screenshot is read back from the window's own renderer.
#
#   window_pictures.sh BIN RES_ROOT WORK_DIR reference     headless pictures of every moment
#   with_xvfb.sh "-screen 0 1280x800x24" window_pictures.sh BIN RES_ROOT WORK_DIR DRIVER
#                                                          the same moments in a window drawn by
#                                                          SDL's DRIVER (software, opengl,
#                                                          opengles2), compared whole; then
#                                                          800x800 and 1600x700 windows in a
#                                                          running level keep their bars plain
#
# Tolerance: the software renderer draws scaled pictures with nearest-pixel sampling, the
# OpenGL ones filter linearly, so outlines and glyph edges differ by up to a full step on about
# 1-2 % of pixels; the hearts' refill clock shows wall-clock time and may be a second apart.
# Neither moves a channel's mean by more than 2.5. A layer drawn opaque instead of
# translucent (a dim, a shade) moves the mean by tens and changes a third of the picture or
# more. So: each channel's mean absolute difference at most 4, and at most 5 % of pixels off
# by more than 48.
#
# Exit status 77 (a skip) when SDL cannot give DRIVER here.
set -euo pipefail

BIN=$1
ROOT=$2
WORK=$3
MODE=$4
HERE=$(cd "$(dirname "$0")" && pwd)
PIXELS="/usr/bin/python3 $HERE/pixels.py"
REF=$WORK/reference
MEAN_MAX=4
SHARE_MAX=0.05
OFF_BY=48

fail() {
    echo "FAIL [$MODE]: $*" >&2
    exit 1
}

# Each moment: name | extra options | seconds | script events (';' between them).
MOMENTS=(
    "title||1.0|"
    "select||1.5|0.5 tap 270 93"
    "settings||1.5|0.5 tap 55 54"
    "pause|--level 1|2.0|1.0 tap 500 282"
    "hint|--level 1|3.8|"
    "win|--level 1|8.5|3.625 tap 270 100;5.2417 tap 270 100"
    "over|--level 1|9.0|4.4 tap 270 100"
    "mylevels||3.5|0.5 tap 270 93;1.2 drag 500 150 100 150 0.3;1.7 drag 500 150 100 150 0.3;2.2 drag 500 150 100 150 0.3;2.7 drag 500 150 100 150 0.3"
    "editor||6.5|0.5 tap 270 93;1.2 drag 500 150 100 150 0.3;1.7 drag 500 150 100 150 0.3;2.2 drag 500 150 100 150 0.3;2.7 drag 500 150 100 150 0.3;3.5 tap 405 104;4 tap 154 23;4.3 tap 200 150;4.6 tap 200 23;4.9 tap 300 200;5.2 tap 454 23;5.5 tap 338 23;5.8 tap 250 110"
    "proof||14.0|1 tap 270 93;2 drag 500 150 100 150 0.3;2.5 drag 500 150 100 150 0.3;3 drag 500 150 100 150 0.3;3.5 drag 500 150 100 150 0.3;4.5 tap 405 104;5 drag 50.92 174.99 212.17 219.13 0.5;5.8 drag 407.37 174.99 309.77 176.70 0.5;6.6 tap 154 23;6.9 tap 212.17 176.70;7.2 tap 263.09 176.70;7.5 tap 454 23;7.8 tap 246 23;8.1 tap 237.63 193.67;8.4 tap 108 23;8.7 tap 424.34 270.05;9 tap 200 23;9.3 tap 424.34 66.37;9.5 tap 200 23;9.6 tap 350 250;9.7 tap 507 56;9.8 wait check 600"
)

# play DIR NAME SECONDS SCRIPT OPTIONS...: one scripted run from a fresh save, its last frame
# in DIR/NAME.png.
play() {
    local dir=$1 name=$2 seconds=$3 events=$4
    shift 4
    tr ';' '\n' <<<"$events" >"$dir/$name.txt"
    rm -rf "$dir/$name.data"
    if ! "$BIN" --seed 1 --res-root "$ROOT" --data-dir "$dir/$name.data" --script "$dir/$name.txt" \
        --run-for "$seconds" --screenshot "$dir/$name.png" "$@" >"$dir/$name.out" 2>"$dir/$name.log"; then
        cat "$dir/$name.log" >&2
        fail "$name: the game exited with an error"
    fi
}

if [[ "$MODE" == reference ]]; then
    rm -rf "$REF"
    mkdir -p "$REF"
    for m in "${MOMENTS[@]}"; do
        IFS='|' read -r name options seconds events <<<"$m"
        # shellcheck disable=SC2086 # options are words
        play "$REF" "$name" "$seconds" "$events" --headless $options
    done
    grep -q "pause panel opened" "$REF/pause.log" || fail "the pause moment shows no panel"
    grep -q "game-over panel opened" "$REF/over.log" || fail "the game-over moment shows no panel"
    grep -q "^result: won .*stars=3" "$REF/win.out" || fail "the win moment is not a win"
    grep -q "check: proven" "$REF/proof.log" || fail "the proof moment shows no proven route"
    echo "reference pictures of ${#MOMENTS[@]} moments in $REF"
    exit 0
fi

[[ -d "$REF" ]] || fail "no reference pictures in $REF (run the reference mode first)"
OUT=$WORK/$MODE
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_RENDER_DRIVER=$MODE

# The title opens without --window: on Xvfb's 1280x800 screen the largest whole multiple of
# 540x304 inside 90 % of it is 1080x608, the headless size.
failed=0
for m in "${MOMENTS[@]}"; do
    IFS='|' read -r name options seconds events <<<"$m"
    size=(--window 1080x608)
    [[ "$name" == title ]] && size=()
    # shellcheck disable=SC2086 # options are words
    play "$OUT" "$name" "$seconds" "$events" "${size[@]}" $options
    if [[ "$name" == title ]]; then
        got=$(grep -o "renderer '[a-z0-9_]*'" "$OUT/title.log" | head -n 1 || true)
        if [[ "$got" != "renderer '$MODE'" ]]; then
            echo "SKIP: SDL's $MODE render driver is not available here (the window got ${got:-none})"
            exit 77
        fi
        grep -q "window 1080x608" "$OUT/title.log" || fail "the window did not open at 1080x608: $(grep -o 'window [0-9x]*' "$OUT/title.log")"
    fi
    $PIXELS same "$REF/$name.png" "$OUT/$name.png" $MEAN_MAX $SHARE_MAX $OFF_BY || failed=1
done
[[ $failed == 0 ]] || fail "a window picture differs from the headless one"

for size in 800x800 1600x700; do
    play "$OUT" "level_$size" 1.0 "" --level 1 --window "$size"
    $PIXELS bars "$OUT/level_$size.png" || fail "the bars of a $size window are not plain"
done
echo "window pictures on $MODE match the headless ones"
