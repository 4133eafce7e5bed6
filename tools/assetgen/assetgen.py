#!/usr/bin/python3
"""Regenerates every asset under res/ (except the level files res/tmx/) and the desktop icons.

Run with Debian's interpreter: /usr/bin/python3 tools/assetgen/assetgen.py [module ...]
Output is byte-for-byte reproducible: fixed seeds, no time stamps in any file.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

MODULES = ["backgrounds", "objects", "characters", "ui", "fonts", "sounds", "layouts", "armatures",
           "icons"]


def main(argv):
    names = argv[1:] or MODULES
    for name in names:
        mod = importlib.import_module(f"agen.{name}")
        mod.generate()
        print(f"assetgen: {name} done")


if __name__ == "__main__":
    main(sys.argv)
