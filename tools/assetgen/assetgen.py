#!/usr/bin/python3
"""Regenerates every asset under res/ (except the level files res/tmx/) and the desktop icons.

Run with Debian's interpreter: /usr/bin/python3 tools/assetgen/assetgen.py [--out DIR] [module ...]
--out writes the same tree (res/, cmake/desktop/icons/, platform/web/icons/) under DIR instead
of the repository, to compare a fresh run with the committed files.
Pictures are drawn twice: the set the game names under res/, then a finer one under res/3x/.
Output is byte-for-byte reproducible: fixed seeds, no time stamps in any file.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

MODULES = ["backgrounds", "objects", "characters", "ui", "fonts", "sounds", "layouts", "armatures",
           "icons"]


# The finer set (res/3x/) for windows larger than twice the design size, with the pixels per
# unit each module's pictures need there: the level backgrounds are drawn at one pixel a design
# point, everything else at about 2.2 (shown at 0.45 or 0.5).
DETAIL_MODULES = {"backgrounds": 3.0, "objects": 1.5, "characters": 1.5, "ui": 1.5,
                  "armatures": 1.5}


def main(argv: list[str]) -> int:
    args = argv[1:]
    from agen import canvas, out
    if args[:1] == ["--out"]:
        if len(args) < 2:
            print("assetgen: --out needs a folder", file=sys.stderr)
            return 2
        out.set_out_root(args[1])
        args = args[2:]
    unknown = [n for n in args if n not in MODULES]
    if unknown:
        print(f"assetgen: unknown module {', '.join(unknown)}; "
              f"expected some of {', '.join(MODULES)}", file=sys.stderr)
        return 2
    names = args or MODULES
    for name in names:
        mod = importlib.import_module(f"agen.{name}")
        mod.generate()
        print(f"assetgen: {name} done")
    # After the plain set (its sheets' plists lay out the finer pictures).
    for name in names:
        if name not in DETAIL_MODULES:
            continue
        out.detail_pass = True
        canvas.set_detail(DETAIL_MODULES[name])
        try:
            importlib.import_module(f"agen.{name}").generate()
        finally:
            out.detail_pass = False
            canvas.set_detail(1.0)
        print(f"assetgen: {name} done at {DETAIL_MODULES[name]:g}x the pixels (res/3x)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
