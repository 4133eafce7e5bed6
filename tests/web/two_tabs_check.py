#!/usr/bin/python3
"""One save, two tabs: nothing either tab saved is lost. In one headless Chromium profile (one
site's IndexedDB), tab A wins level 1; tab B, opened on the same page, does not start the game
but says that vmqotl is open in another tab; "Play here" moves the game over (tab A stops and
says so), tab B finds level 2 open, wins level 1 again, and after a reload the save holds both
tabs' roses (each tab's win added its own) and level 2 open.

    two_tabs_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (said why); anything else: failed (said what, with both tabs'
consoles and screenshots in WORK_DIR).
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from browser_check import GAME_CLOCK, OPEN_LOOK, PLAY, Check, CheckFailed, drive  # noqa: E402


def card_text(tab):
    return tab.evaluate("(function () { var c = document.getElementById('elsewhere');"
                        " return !c || c.hidden ? '' : c.textContent.replace(/\\s+/g, ' ').trim();"
                        " })()")


def wait_card(tab, words, seconds, who):
    deadline = time.monotonic() + seconds
    text = ""
    while time.monotonic() < deadline:
        text = card_text(tab)
        if words in text:
            return
        time.sleep(0.1)
    raise CheckFailed(f"{who} shows '{text}', expected a card saying '{words}'")


def tap_element(tab, element_id):
    x, y = tab.evaluate(f"(function () {{ var r = document.getElementById('{element_id}')"
                        ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    tab.tap(x, y)


def roses(check):
    return int(check.saved("meigui") or 0)


def run(browser, url, repo, work):
    a = Check(browser.tab, url, os.path.join(work, "a"))
    os.makedirs(a.work, exist_ok=True)
    a.b.add_init_script(GAME_CLOCK)
    a.b.navigate(url)
    a.title("a")
    a.tap(PLAY)
    a.wait_for_look("a-select", (30, 205, 30, 15), OPEN_LOOK, 14, 30)
    a.win_level1(repo)
    time.sleep(1.0)  # the win panel's own writes
    a.wait_save_settled(20)
    first = roses(a)
    if first <= 0:
        raise CheckFailed("tab A's win of level 1 saved no roses")
    print(f"two tabs check: tab A won level 1 ({first} roses saved)")

    tab_b = browser.new_tab()
    b = Check(tab_b, url, os.path.join(work, "b"))
    os.makedirs(b.work, exist_ok=True)
    b.b.add_init_script(GAME_CLOCK)
    b.b.navigate(url)
    wait_card(b.b, "open in another tab", 30, "tab B")
    if any("window " in line for line in b.b.lines()):
        raise CheckFailed("tab B started the game while tab A owns the save")
    print("two tabs check: tab B says vmqotl is open in another tab")

    tap_element(b.b, "play-here")
    b.title("b")
    wait_card(a.b, "now played in another tab", 10, "tab A")
    print("two tabs check: Play here moved the game to tab B; tab A says so")
    if not str(b.saved("unlock")).startswith("11"):
        raise CheckFailed(f"tab B does not find tab A's level 2 open ({b.saved('unlock')!r})")
    b.tap(PLAY)
    b.wait_for_look("b-select", (120, 205, 30, 15), OPEN_LOOK, 14, 30)
    b.win_level1(repo)
    time.sleep(1.0)
    b.wait_save_settled(20)

    b.b.console.clear()  # the title's wait looks for the new page's lines
    b.b.reload()
    b.title("b-reloaded")
    got = roses(b)
    unlock = str(b.saved("unlock"))
    if got < 2 * first or not unlock.startswith("11"):
        raise CheckFailed(f"after both wins and a reload the save holds {got} roses and unlock "
                          f"{unlock!r}: expected at least {2 * first} roses and level 2 open")
    for tab in (a.b, b.b):
        if tab.exceptions:
            raise CheckFailed(f"a tab threw: {tab.exceptions[0]}")
    print(f"two tabs check: after a reload both tabs' progress is there ({got} roses, level 2 open)")


def main(argv):
    return drive("two tabs", __doc__, argv,
                 lambda browser, served, repo, work: run(browser, served.url, repo, work))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
