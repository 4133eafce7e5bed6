#!/usr/bin/python3
"""A level shared as a link, in headless Chromium on a phone's page held sideways:
index.html#level=CODE opens the level straight to play (no title, no level select), and the
address loses its hash; a bad code opens the title instead, with the reason in the page's log.

    level_link_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (said why); anything else: failed.
"""
import base64
import os
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser_check import PHONE, CheckFailed, Check, drive  # noqa: E402


def level_code(text):
    """A level code of `text` (docs/formats.md): version, CRC-32, raw deflate. Packed here
    without the format's dictionary, which the game's unpacking does not need."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(text) + packer.flush()
    body = zlib.crc32(text).to_bytes(4, "big") + packed
    return "1" + base64.urlsafe_b64encode(body).decode().rstrip("=")


def play(browser, served, repo, work):
    with open(os.path.join(repo, "res", "tmx", "stage48.tmx"), "rb") as f:
        code = level_code(f.read())
    check = Check(browser, served.url, work)
    check.resize(*PHONE)
    browser.navigate(served.url.rstrip("/") + "/index.html#level=" + code)
    check.wait_for_log("level code: playing a player's own level", 60)
    time.sleep(6)  # the level's pictures come with a later pack
    check.shot("level-link")
    where = browser.evaluate("location.hash")
    if where:
        raise CheckFailed(f"the address keeps its hash {where[:30]}...")
    print("level link check: the link opened its level to play")

    browser.console.clear()
    # Another address, not only another hash: a new hash alone does not load the page again.
    browser.navigate(served.url.rstrip("/") + "/index.html?again#level=1AAAAnotacode")
    check.wait_for_log("the level link's code:", 60)
    check.title("after-bad-link")
    check.fail_on_page_error()
    print("level link check: a bad link opened the title and said why")


if __name__ == "__main__":
    sys.exit(drive("level link", __doc__, sys.argv, play))
