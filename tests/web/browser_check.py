#!/usr/bin/python3
"""The browser game, played in headless Chromium the way a phone player would: the page is
served from 127.0.0.1, the title shows, PLAY and level 1 are tapped with touch events, level 1's
three-star route is played to the win, the page is reloaded, and the level select shows level 2
open, read back from the save that the page kept in IndexedDB; meanwhile the page turns into a
phone's (another size and pixel ratio, letterboxed), and Escape, the back key, asks whether to
quit, and Escape again plays on.

    browser_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (said why); anything else: failed (said what, with the page's
console and a screenshot in WORK_DIR).
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

SKIP = 77
DESIGN_W, DESIGN_H = 540, 304
VIEW_W, VIEW_H = 1080, 608           # the design aspect: no bars, two pixels a point
PHONE = (844, 390, 3.0)              # a phone held sideways: bars left and right, 3 pixels a px

PLAY = (270, 93)
LEVEL1 = (45, 201)
OPEN_LOOK = (236, 183, 119)          # a level button that can be played
LOCKED_LOOK = (164, 157, 147)
PLAY_LOOK_REGION = (207, 88, 16, 10)  # the green of PLAY, left of its letters
PLAY_LOOK = (92, 196, 106)
QUIT_LOOK_REGION = (395, 116, 20, 6)  # the red of the quit question's "Quit", right of its word
QUIT_LOOK = (228, 80, 80)


# The game's clock as the page sees it: the game steps once per animation frame by the time since
# the last one, at most 1/15 s (a long frame, such as a level loading, slows the game instead of
# skipping it). Counting the same frames the same way tells the check when a route's tap is due,
# however fast the software renderer draws.
GAME_CLOCK = """
window.vmqClock = 0;
(function () {
  var last = null;
  function tick() {
    var now = performance.now();
    if (last !== null) window.vmqClock += Math.min((now - last) / 1000, 1 / 15);
    last = now;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
})();
"""


class CheckFailed(Exception):
    pass


def game_area(width, height):
    """Where the show-all letterbox puts the design area in a page: left, top, scale (CSS px)."""
    scale = min(width / DESIGN_W, height / DESIGN_H)
    return (width - DESIGN_W * scale) / 2, (height - DESIGN_H * scale) / 2, scale


def route_taps(repo, level):
    """The (seconds after the level's tap, x, y) taps of a level's route file."""
    taps = []
    with open(os.path.join(repo, "tools", "levelcheck", "routes", f"stage{level}.script")) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) == 4 and words[1] == "tap":
                taps.append((float(words[0]), float(words[2]), float(words[3])))
    if not taps:
        raise CheckFailed(f"the route of level {level} has no taps")
    return taps


class Check:
    def __init__(self, browser, url, work):
        self.b, self.url, self.work = browser, url, work
        self.view = (VIEW_W, VIEW_H)

    def resize(self, width, height, pixel_ratio):
        """The page's size and pixel ratio change, as when a phone is turned."""
        self.b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=pixel_ratio, mobile=True)
        self.view = (width, height)

    def shot(self, name):
        """A screenshot of the game's area only (no bars), so regions are design points."""
        path = os.path.join(self.work, f"{name}.png")
        left, top, scale = game_area(*self.view)
        self.b.screenshot(path, clip={"x": left, "y": top, "width": DESIGN_W * scale,
                                      "height": DESIGN_H * scale, "scale": 1})
        return path

    def looks(self, name, region, colour, tolerance):
        from pixels import region as mean_of
        path = self.shot(name)
        got = mean_of(path, *region)
        return max(abs(g - w) for g, w in zip(got, colour)) <= tolerance, got

    def wait_for_look(self, name, region, colour, tolerance, seconds):
        deadline = time.monotonic() + seconds
        got = None
        while time.monotonic() < deadline:
            ok, got = self.looks(name, region, colour, tolerance)
            if ok:
                return
            self.fail_on_page_error()
            time.sleep(0.5)
        raise CheckFailed(f"{name}: region {region} is {[round(v) for v in got]}, "
                          f"expected {colour} +- {tolerance} within {seconds} s")

    def wait_for_log(self, text, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(text in line for line in self.b.lines()):
                return
            self.fail_on_page_error()
            time.sleep(0.05)
        raise CheckFailed(f"the page's console never said '{text}' within {seconds} s")

    def fail_on_page_error(self):
        if self.b.exceptions:
            raise CheckFailed(f"the page threw: {self.b.exceptions[0]}")

    def tap(self, point):
        left, top, scale = game_area(*self.view)
        self.b.tap(left + point[0] * scale, top + (DESIGN_H - point[1]) * scale)

    def wait_save_settled(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.b.evaluate("Module.vmqSaveSettled() && Module.vmqSaveCopies > 0"):
                return
            time.sleep(0.1)
        raise CheckFailed("the save was not copied to IndexedDB")

    def saved(self, key):
        """`key`'s value in the page's save file, read with SQLite, not with the game."""
        data = self.b.evaluate("Array.from(FS.readFile('/save/store.sqlite3'))")
        path = os.path.join(self.work, "store.sqlite3")
        with open(path, "wb") as f:
            f.write(bytes(data))
        # Bytes 18 and 19 of the header are 2 in WAL mode, whose -wal file a copy could miss.
        if bytes(data[18:20]) != b"\x01\x01":
            raise CheckFailed("the page's save runs in WAL mode; its IndexedDB copy needs a "
                              "rollback journal")
        with sqlite3.connect(path) as db:
            row = db.execute("select value from kv where key = ?", (key,)).fetchone()
        return row[0] if row else None

    def title(self, what):
        self.wait_for_log("window ", 60)
        self.wait_for_look(f"title-{what}", PLAY_LOOK_REGION, PLAY_LOOK, 25, 60)

    def win_level1(self, repo):
        """From the level select: level 1 started and played along its route to the win panel
        (the page must have GAME_CLOCK)."""
        taps = route_taps(repo, 1)
        won = sum("level 1: win panel opened" in line for line in self.b.lines())
        self.tap(LEVEL1)
        start = self.b.evaluate("vmqClock")
        for at, x, y in taps:
            while self.b.evaluate("vmqClock") < start + at:
                time.sleep(0.002)
            self.tap((x, y))
        deadline = time.monotonic() + 20
        while sum("level 1: win panel opened" in line for line in self.b.lines()) <= won:
            if time.monotonic() > deadline:
                raise CheckFailed("level 1 was not won along its route within 20 s")
            self.fail_on_page_error()
            time.sleep(0.05)

    def run(self, repo):
        self.b.add_init_script(GAME_CLOCK)
        self.b.navigate(self.url)
        self.title("first")
        print("browser check: the title screen shows")

        self.tap(PLAY)
        self.wait_for_look("select", (30, 205, 30, 15), OPEN_LOOK, 14, 15)
        ok, got = self.looks("select-level2-locked", (120, 205, 30, 15), LOCKED_LOOK, 14)
        if not ok:
            raise CheckFailed(f"a fresh page shows level 2 open ({got.round()})")

        self.win_level1(repo)
        print("browser check: level 1 won along its route")
        time.sleep(1.0)  # the win panel's own writes
        self.wait_save_settled(20)

        self.b.console.clear()
        self.b.reload()
        self.title("reloaded")
        # From here on a phone's page: the canvas follows the new size and pixel ratio, the
        # picture is letterboxed, and taps still land on the design points.
        self.resize(*PHONE)
        time.sleep(1.0)
        size = self.b.evaluate("[Module.canvas.width, Module.canvas.height]")
        if size != [int(PHONE[0] * PHONE[2]), int(PHONE[1] * PHONE[2])]:
            raise CheckFailed(f"the canvas is {size} pixels for a {PHONE} page")
        unlock = self.saved("unlock")
        if not unlock or not str(unlock).startswith("11"):
            raise CheckFailed(f"after the reload the save's unlock is {unlock!r}, "
                              "expected level 2 open (11...)")
        self.tap(PLAY)
        self.wait_for_look("select-after-reload", (30, 205, 30, 15), OPEN_LOOK, 14, 15)
        ok, got = self.looks("select-level2-open", (120, 205, 30, 15), OPEN_LOOK, 14)
        if not ok:
            raise CheckFailed(f"after the reload level 2 does not look open ({got.round()})")
        print("browser check: after the reload level 2 is open")
        # Escape is the back key, which asks the host to end the game: the quit question shows;
        # Escape again is "Keep playing", and the level select is as it was.
        self.b.key("Escape", "Escape", 27)
        self.wait_for_log("browser host: exitGame, asking the player first", 10)
        self.wait_for_look("quit-question", QUIT_LOOK_REGION, QUIT_LOOK, 30, 5)
        self.b.key("Escape", "Escape", 27)
        time.sleep(0.5)
        ok, got = self.looks("after-escape", (120, 205, 30, 15), OPEN_LOOK, 14)
        if not ok:
            raise CheckFailed(f"after Escape twice the page no longer shows the level select ({got})")
        self.fail_on_page_error()
        print("browser check: Escape asked whether to quit, Escape again played on")


def skip_reason(page):
    """Why the browser checks cannot run here ("skipped, ..." or "FAILED: ..."), or None."""
    if os.environ.get("VMQ_WEB") == "0":
        return "skipped, the web build is switched off (VMQ_WEB=0)"
    if not os.path.isfile(os.path.join(page, "index.html")) and not shutil.which("emcc"):
        return ("skipped, no Emscripten here to build the page "
                "(./scripts/web --build installs it)")
    if not os.path.isfile(os.path.join(page, "index.html")):
        return f"FAILED: no {page}/index.html; build it with ./scripts/web --build"
    try:
        from devtools import find_chromium
    except ImportError as e:
        return f"FAILED: {e} (Debian package: python3-websocket)"
    if not find_chromium():
        return "FAILED: no Chromium (Debian package: chromium)"
    return None


class Served:
    """The page served by scripts/web-serve on a free loopback port, while in use."""

    def __init__(self, repo, page):
        self.proc = subprocess.Popen([sys.executable, os.path.join(repo, "scripts", "web-serve"),
                                      page, "0", "--quiet"], stdout=subprocess.PIPE, text=True)
        self.url = self.proc.stdout.readline().split()[-1]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


def drive(name, doc, argv, play, size=(VIEW_W, VIEW_H, 1.0)):
    """A browser check's main: `play(browser, served, repo, work)` against the built page in a
    fresh headless Chromium; on a failure every tab's console and a screenshot go to WORK_DIR.
    Returns the exit status (0 passed, 77 skipped, 1 failed, 2 usage)."""
    if len(argv) != 4:
        print(doc, file=sys.stderr)
        return 2
    page, repo, work = argv[1:]
    os.makedirs(work, exist_ok=True)
    for old in os.listdir(work):
        if old.endswith(".png"):
            os.remove(os.path.join(work, old))
    reason = skip_reason(page)
    if reason:
        print(f"{name} check: {reason}")
        return SKIP if reason.startswith("skipped") else 1
    from devtools import Browser, DevToolsError

    served = Served(repo, page)
    browser = Browser(*size)
    try:
        browser.start()
        try:
            play(browser, served, repo, work)
        except (CheckFailed, DevToolsError) as e:
            for n, tab in enumerate(browser.tabs):
                try:
                    tab.screenshot(os.path.join(work, f"failed-tab{n}.png"))
                except DevToolsError:
                    pass
                with open(os.path.join(work, f"console-tab{n}.txt"), "w") as f:
                    f.write("\n".join(tab.lines() + ["-- errors --"] + tab.errors) + "\n")
            print(f"{name} check: FAILED: {e}")
            print(f"  (consoles and screenshots in {work})")
            print("\n".join("  | " + line for line in browser.lines()[-25:]))
            return 1
        print(f"{name} check: passed")
        return 0
    finally:
        browser.close()
        served.stop()


def main(argv):
    return drive("browser", __doc__, argv,
                 lambda browser, served, repo, work: Check(browser, served.url, work).run(repo))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
