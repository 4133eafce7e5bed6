# Sourced by the window checks. wait_for_window sets $window to the game's X window, waiting up
# to 30 s (a sanitizer build on a loaded machine is slow to open it); wait_for_exit MESSAGE gives
# the game 5 s to end, else fails with MESSAGE. Both need $game (the game's pid) and a fail
# function of the caller's.
wait_for_window() {
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^vmqotl$' 2>/dev/null | head -n 1 || true)
        [[ -n "$window" ]] && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended before its window showed"
        sleep 0.1
    done
    fail "no window named vmqotl"
}

wait_for_exit() {
    for _ in $(seq 1 50); do
        kill -0 "$game" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$1"
}
