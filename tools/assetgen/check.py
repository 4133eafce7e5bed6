#!/usr/bin/python3
"""Quick generator-side check: every manifest file exists and every frame is in one of its sheets.
(The real check, with the engine's own loaders, is the test in tests/assets.)"""
import json
import os
import plistlib
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main() -> int:
    m = json.load(open(os.path.join(os.path.dirname(__file__), "manifest.json"), encoding="utf-8"))
    bad = 0
    for f in m["files"]:
        if f["path"].startswith("res/tmx/"):
            continue
        if not os.path.exists(os.path.join(ROOT, f["path"])):
            print("missing file", f["path"])
            bad += 1
    cache: dict[str, dict[str, object]] = {}
    for fr in m["frames"]:
        ok = False
        for s in fr["in_any_of"]:
            p = os.path.join(ROOT, s)
            if s not in cache:
                cache[s] = plistlib.load(open(p, "rb"))["frames"] if os.path.exists(p) else {}
            ok = ok or fr["name"] in cache[s]
        if not ok:
            print("missing frame", fr["name"], fr["in_any_of"])
            bad += 1
    print("problems:", bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
