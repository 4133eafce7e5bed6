#!/usr/bin/python3
"""The editor's check and share in headless Chromium on a phone's page held sideways: from the
title to MY LEVELS and NEW, a small level built with touches, CHECK proves it (in slices beside
the game) and draws its route, SHARE gives the link index.html#level=CODE, and that link opens
the level to play.

    editor_share_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (said why); anything else: failed.
"""
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser_check import DESIGN_H, PHONE, PLAY, CheckFailed, Check, drive, game_area  # noqa: E402

NEW = (405, 104)
CHECK = (507, 56)
SHARE = (507, 18)
# The level of the desktop's share session (tests/e2e/share_session.sh), in design points on
# the editor's first view.
BUILD = [
    ("drag", (50.92, 174.99), (212.17, 219.13)),  # the start window
    ("drag", (407.37, 174.99), (309.77, 176.70)),  # the goal window
    ("tap", (154, 23)), ("tap", (212.17, 176.70)), ("tap", (263.09, 176.70)),  # two rings
    ("tap", (454, 23)),  # the palette's second page
    ("tap", (246, 23)), ("tap", (237.63, 193.67)),  # a rose
    ("tap", (108, 23)), ("tap", (424.34, 270.05)),  # a gear
    ("tap", (200, 23)), ("tap", (424.34, 66.37)),  # TNT
    ("tap", (200, 23)), ("tap", (350, 250)),  # nothing armed, nothing chosen
]


def drag(check, a, b, seconds=0.4, steps=12):
    left, top, scale = game_area(*check.view)

    def css(p):
        return left + p[0] * scale, top + (DESIGN_H - p[1]) * scale

    check.b.touch("touchStart", *css(a))
    for k in range(1, steps + 1):
        f = k / steps
        time.sleep(seconds / steps)
        check.b.touch("touchMove", *css((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)))
    check.b.touch("touchEnd", *css(b))


def play(browser, served, repo, work):
    check = Check(browser, served.url, work)
    check.resize(*PHONE)
    browser.navigate(served.url)
    check.title("first")
    check.tap(PLAY)
    time.sleep(2)
    for _ in range(4):
        drag(check, (500, 150), (100, 150), 0.3)
        time.sleep(0.7)
    time.sleep(1)
    check.tap(NEW)
    time.sleep(2)
    for kind, a, *b in BUILD:
        if kind == "drag":
            drag(check, a, b[0], 0.5)
        else:
            check.tap(a)
        time.sleep(0.5)
    check.shot("editor-built")
    check.tap(CHECK)
    check.wait_for_log("check: proven", 180)
    time.sleep(2.5)  # the marker on its way along the route
    check.shot("editor-proof")
    check.fail_on_page_error()

    check.tap(SHARE)
    check.wait_for_log("share: ", 10)
    shared = [line for line in browser.lines() if "share: " in line]
    found = re.search(r"(https?://\S+#level=1[A-Za-z0-9_-]+)$", shared[-1])
    if not found:
        raise CheckFailed(f"the share gave no link: {shared[-1]}")
    link = found.group(1)
    base = served.url.rstrip("/")
    if not (link.startswith(base + "/#level=") or link.startswith(base + "/index.html#level=")):
        raise CheckFailed(f"the link is not this page's: {link[:80]}...")
    time.sleep(0.5)
    check.shot("editor-share")
    print(f"editor share check: proven and shared, a link of {len(link)} characters")

    browser.console.clear()
    # Another address, not only another hash, so the page loads again.
    browser.navigate(link.replace("#level=", "?shared#level=", 1))
    check.wait_for_log("level code: playing a player's own level", 60)
    check.fail_on_page_error()
    print("editor share check: the shared link opened the level to play")


if __name__ == "__main__":
    sys.exit(drive("editor share", __doc__, sys.argv, play))
