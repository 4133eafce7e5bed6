#!/bin/bash
# The installed game: `cmake --install` into a scratch prefix puts the binary, its assets, the
# desktop entry and the icon where a Linux desktop expects them; started from elsewhere, the
# installed binary finds its assets and keeps its save in the user's data folder.
#
#   install_check.sh BUILD_DIR WORK_DIR
set -euo pipefail

BUILD=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK/home" "$WORK/elsewhere"
PREFIX=$WORK/prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "cmake --install failed"
for f in bin/vmqotl share/vmqotl/res/MainScene.csb share/applications/vmqotl.desktop \
    share/icons/hicolor/256x256/apps/vmqotl.png; do
    [[ -e "$PREFIX/$f" ]] || fail "$f is not installed"
done
grep -q '^Exec=vmqotl$' "$PREFIX/share/applications/vmqotl.desktop" || fail "the entry does not run vmqotl"
grep -q '^Icon=vmqotl$' "$PREFIX/share/applications/vmqotl.desktop" || fail "the entry names no icon"

cd "$WORK/elsewhere"
env -u XDG_DATA_HOME HOME="$WORK/home" "$PREFIX/bin/vmqotl" --headless --run-for 0.5 \
    --screenshot "$WORK/title.png" >"$WORK/game.out" 2>"$WORK/game.log" ||
    { cat "$WORK/game.log" >&2; fail "the installed game did not run"; }
save="$WORK/home/.local/share/quorventa/vmqotl/store.sqlite3"
[[ -f "$save" ]] || fail "no save in the user's data folder (expected $save)"
[[ -z "$(ls -A "$WORK/elsewhere")" ]] || fail "the game wrote into its working folder"
grep -q "no res/ folder" "$WORK/game.log" && fail "the installed game did not find its assets"
[[ -s "$WORK/title.png" ]] || fail "no title screen picture"
echo "install check passed"
