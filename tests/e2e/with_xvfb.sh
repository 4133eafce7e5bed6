#!/bin/bash
# Runs a command against an X server of its own, as xvfb-run does, but lets Xvfb choose a free
# display number itself (-displayfd): window checks that start side by side, here or in another
# build's tests, never race for the same display. Clients need the server's cookie, kept in a
# private authority file that DISPLAY's clients find through XAUTHORITY.
#
#   with_xvfb.sh "-screen 0 1280x800x24" COMMAND [ARG ...]
set -euo pipefail

server_args=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/vmq-xvfb.XXXXXX")
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

# The server reads every cookie of its authority file whatever display the entry names.
cookie=$(mcookie)
touch "$dir/server" "$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp -auth "$dir/server" $server_args 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
xvfb=$!
number=""
read -r -t 30 number <"$dir/display" || true
if [ -z "$number" ]; then
    echo "with_xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number" XAUTHORITY="$dir/client"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
"$@"
