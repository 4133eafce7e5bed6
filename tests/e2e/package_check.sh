#!/bin/bash
# The Debian package: cpack makes vmqotl_<version>_amd64.deb with dependencies from the linked
# libraries; it holds the game, its assets, the menu entry, the metainfo, every icon size and
# the Debian doc files; lintian finds no error, the metainfo and the menu entry validate, and
# the game extracted from it starts and finds its assets. Installing it needs root, so that is
# left to people (README, "The Debian package").
#
#   package_check.sh BUILD_DIR WORK_DIR [--jni]
#
# --jni: the build links the JDK's libjvm, whose folder the binary names as its RPATH; the
# package preset builds without it, so only then is lintian's RPATH error expected and allowed.
set -euo pipefail

BUILD=$1
WORK=$2
JNI=${3:-}
for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps)"; exit 77; }
done
rm -rf "$WORK"
mkdir -p "$WORK/home"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB failed"; }
shopt -s nullglob
debs=("$WORK"/out/vmqotl_*_amd64.deb)
[[ ${#debs[@]} -eq 1 ]] || fail "expected one vmqotl_<version>_amd64.deb, found: ${debs[*]:-none}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib (dpkg-shlibdeps): $depends"
done

root=$WORK/root
dpkg-deb -x "$deb" "$root"
id=com.quorventa.vmqotl
bindir=$( [[ -d "$root/usr/games" ]] && echo usr/games || echo usr/bin )
expected=("$bindir/vmqotl" usr/share/vmqotl/res/MainScene.csb usr/share/applications/vmqotl.desktop
    "usr/share/metainfo/$id.metainfo.xml" usr/share/icons/hicolor/scalable/apps/vmqotl.svg
    usr/share/doc/vmqotl/copyright usr/share/doc/vmqotl/changelog.gz usr/share/man/man6/vmqotl.6.gz)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/vmqotl.png")
done
for f in "${expected[@]}"; do
    [[ -f "$root/$f" ]] || fail "$f is not in the package"
done
outside=$(cd "$root" && find . -type f ! -path './usr/*')
[[ -z "$outside" ]] || fail "files outside /usr: $outside"

desktop-file-validate "$root/usr/share/applications/vmqotl.desktop" || fail "the menu entry is invalid"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" \
    >"$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log" >&2; fail "the metainfo is invalid"; }

suppress=()
[[ $JNI == --jni ]] && suppress=(--suppress-tags custom-library-search-path)
lintian --fail-on error "${suppress[@]}" "$deb" >"$WORK/lintian.log" 2>&1 ||
    { cat "$WORK/lintian.log" >&2; fail "lintian reports errors"; }

cd "$WORK/home"
env -u XDG_DATA_HOME HOME="$WORK/home" "$root/$bindir/vmqotl" --headless --run-for 0.2 \
    >"$WORK/game.out" 2>"$WORK/game.log" || { cat "$WORK/game.log" >&2; fail "the packaged game did not run"; }
grep -q "no res/ folder" "$WORK/game.log" && fail "the packaged game did not find its assets"
echo "package check passed: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
