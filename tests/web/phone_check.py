#!/usr/bin/python3
"""The browser game as a phone player meets it, in headless Chromium with a phone's page
(844 x 390 CSS px at pixel ratio 3, touch), served by scripts/web-serve:

  1. a first visit: the loading screen paints before the game's scripts are fetched, and the
     title's first frame comes after at most 3.0 MB on the wire;
  2. a hidden page is silent: the samples the page hands to the speakers while another tab is
     in front carry no sound, and the music is back when the page shows again;
  3. held upright, the page shows the turn-your-phone hint, and the game under it still takes
     taps (PLAY opens the level select);
  4. title -> level select -> level 1 won by touch, with no error in the console;
  5. the service worker runs and Chromium finds the page installable; the back gesture asks
     whether to quit; "Quit" leaves the page;
  6. with the server gone, a second visit reaches the title from the service worker's copy and
     wins level 1 by touch.

From the title's first frame to the win, no task of the page's main thread runs longer than
50 ms (LONG_TASK_MS) of that thread's own time; the first paint (the loading screen) comes
within 0.3 s of navigation (FIRST_PAINT_MS), a bound stretched in proportion when this machine
is too busy to paint even a plain picture of the site within PLAIN_PAINT_MS. The long tasks as the page felt them (wall clock,
which a busy machine's other processes stretch) are printed beside.

    phone_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (said why); anything else: failed (said what, with the page's
console and screenshots in WORK_DIR).
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from browser_check import (GAME_CLOCK, OPEN_LOOK, PLAY, PLAY_LOOK, PLAY_LOOK_REGION,  # noqa: E402
                           QUIT_LOOK, QUIT_LOOK_REGION, Check, CheckFailed, drive)

PHONE = (844, 390, 3.0)
UPRIGHT = (390, 844, 3.0)
WARM_UP = "manifest.webmanifest"  # the page before the game's in the tab's history
TITLE_BYTES = 3_000_000
LONG_TASK_MS = 50
FIRST_PAINT_MS = 300
PLAIN = "icons/icon-192.png"  # a plain picture of the site, painted as its own page
PLAIN_PAINT_MS = 100          # what that takes on a machine with time to spare
FIRST_PAINT = ("Math.min.apply(null, performance.getEntriesByType('paint').map("
               "function (e) { return e.startTime; }))")
TITLE_MARK = "vmq-title-shown"

# What the page did, as the checks read it back: the bytes fetched when the title's first frame
# was drawn, the long tasks, and the energy of the samples the page gave the speakers (SDL's
# audio is a script processor: its output buffers are summed after SDL has filled them).
RECORDER = """
window.vmqRecord = { titleBytes: null, titleAt: null, longTasks: [], energy: 0, blocks: 0 };
new PerformanceObserver(function (list) {
  list.getEntries().forEach(function (e) {
    window.vmqRecord.longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  });
}).observe({ type: 'longtask', buffered: true });
window.addEventListener('vmq-title-shown', function () {
  var bytes = 0;
  performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .forEach(function (e) { bytes += e.transferSize; });
  window.vmqRecord.titleBytes = bytes;
  window.vmqRecord.titleAt = performance.now();
  console.timeStamp('__MARK__');
});
(function () {
  var make = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function () {
    var node = make.apply(this, arguments);
    var native = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    Object.defineProperty(node, 'onaudioprocess', {
      get: function () { return native.get.call(node); },
      set: function (fill) {
        native.set.call(node, function (event) {
          fill.call(this, event);
          var out = event.outputBuffer;
          for (var c = 0; c < out.numberOfChannels; c++) {
            var d = out.getChannelData(c);
            for (var i = 0; i < d.length; i++) window.vmqRecord.energy += d[i] * d[i];
          }
          window.vmqRecord.blocks++;
        });
      }
    });
    return node;
  };
})();
""".replace("__MARK__", TITLE_MARK)


class PhoneCheck(Check):
    def record(self, key):
        return self.b.evaluate(f"window.vmqRecord && window.vmqRecord.{key}")

    def wait_until(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.b.evaluate(expression):
                return
            self.fail_on_page_error()
            time.sleep(0.1)
        raise CheckFailed(f"{what} within {seconds} s")

    def title_shown(self, what):
        self.wait_until("window.vmqRecord && window.vmqRecord.titleAt !== null", 60,
                        f"the title's first frame did not come ({what})")
        self.wait_for_look(f"title-{what}", PLAY_LOOK_REGION, PLAY_LOOK, 25, 30)

    def sound_over(self, seconds):
        """(energy, blocks) of the samples handed to the speakers over `seconds`."""
        e0, n0 = self.record("energy"), self.record("blocks")
        time.sleep(seconds)
        return self.record("energy") - e0, self.record("blocks") - n0

    def first_visit(self):
        # Pages of the site first, so that the browser's own start (its renderer for the
        # site) is not counted in the game page's first paint; the plain picture tells how
        # quickly this machine paints at all just now.
        for page in (WARM_UP, PLAIN, WARM_UP):
            self.b.navigate(self.url + page)
            time.sleep(1.0)
            if page == PLAIN:
                self.wait_until("performance.getEntriesByType('paint').length > 0", 10,
                                f"{PLAIN} was not painted")
                plain = self.b.evaluate(FIRST_PAINT)
        from devtools import TASK_TRACE
        self.b.start_trace(TASK_TRACE)
        self.b.navigate(self.url)
        self.title_shown("first")
        # The loading screen is painted soon, and before the game's scripts are even asked for.
        paint, script = self.b.evaluate(
            f"[{FIRST_PAINT}, performance.getEntriesByType('resource')"
            ".filter(function (e) { return /index\\.js/.test(e.name); })"
            ".map(function (e) { return e.startTime; })[0]]")
        if paint is None or script is None or paint > script:
            raise CheckFailed(f"the page's first paint came at {paint} ms, after the game's "
                              f"script was asked for at {script} ms: the loading screen must "
                              "show first")
        bound = FIRST_PAINT_MS * max(1.0, plain / PLAIN_PAINT_MS)
        if paint > bound:
            raise CheckFailed(f"the loading screen was painted {paint:.0f} ms after navigation "
                              f"(at most {bound:.0f} ms: {FIRST_PAINT_MS} ms, as a plain "
                              f"picture took {plain:.0f} ms)")
        got = self.record("titleBytes")
        print(f"phone check: title after {got} bytes on the wire, the loading screen painted "
              f"at {paint:.0f} ms (a plain picture at {plain:.0f} ms)")
        if got > TITLE_BYTES:
            raise CheckFailed(f"the title came after {got} bytes on the wire (at most {TITLE_BYTES})")

    def hidden_is_silent(self):
        # An empty part of the title: the touch gives the page its sound, and the title's music
        # plays.
        self.tap((20, 150))
        self.wait_until("Module.SDL2 && Module.SDL2.audioContext && "
                        "Module.SDL2.audioContext.state === 'running'", 10,
                        "the sound did not start after a touch")
        heard, _ = self.sound_over(1.0)
        if heard <= 0:
            raise CheckFailed("the title's music gives no sound even while the page shows")
        other = self.browser.new_tab()
        try:
            time.sleep(0.5)  # the page learns it is hidden
            if self.b.evaluate("document.visibilityState") != "hidden":
                raise CheckFailed("the page did not become hidden behind another tab")
            energy, blocks = self.sound_over(1.5)
            if energy > 0:
                raise CheckFailed(f"a hidden page gave its speakers sound ({blocks} blocks, "
                                  f"energy {energy:.3g})")
        finally:
            self.browser.close_tab(other)
        time.sleep(0.5)
        heard, _ = self.sound_over(1.0)
        if heard <= 0:
            raise CheckFailed("the music did not come back when the page showed again")
        print("phone check: a hidden page is silent, its music comes back when it shows")

    def upright(self):
        self.resize(*UPRIGHT)
        time.sleep(0.5)
        if self.b.evaluate("getComputedStyle(document.getElementById('hint')).display") == "none":
            raise CheckFailed("a phone held upright shows no turn-your-phone hint")
        self.shot("upright-hint")
        self.tap(PLAY)
        self.wait_for_look("upright-select", (30, 205, 30, 15), OPEN_LOOK, 30, 15)
        self.resize(*PHONE)
        time.sleep(0.5)
        if self.b.evaluate("getComputedStyle(document.getElementById('hint')).display") != "none":
            raise CheckFailed("the turn-your-phone hint stays when the phone is turned sideways")
        print("phone check: upright the hint shows and the game under it takes taps")

    def no_long_task(self):
        from devtools import main_thread_tasks
        tasks = main_thread_tasks(self.b.stop_trace(), TITLE_MARK)
        if tasks is None:
            raise CheckFailed("the trace has no mark of the title's first frame")
        title_at = self.record("titleAt")
        felt = [t for t in self.record("longTasks") if t[0] >= title_at]
        print(f"phone check: level 1 won; long tasks after the title's first frame (start ms, "
              f"length ms): {felt or 'none'}")
        late = [t for t in tasks if t[0] >= 0]
        worst = max(late, key=lambda t: t[2], default=(0, 0, 0))
        print(f"phone check: {len(late)} tasks after the title's first frame, the longest "
              f"{worst[2]:.1f} ms of the thread's own time ({worst[1]:.1f} ms by the clock)")
        long = [f"at {s:.0f} ms: {c:.0f} ms ({d:.0f} ms by the clock)"
                for s, d, c in late if c > LONG_TASK_MS]
        if long:
            raise CheckFailed(f"tasks longer than {LONG_TASK_MS} ms after the title's first "
                              f"frame: {', '.join(long)}")

    def back_gesture_quits(self):
        history = self.b.send("Page.getNavigationHistory")
        back = history["entries"][history["currentIndex"] - 1]["id"]
        self.b.send("Page.navigateToHistoryEntry", entryId=back)
        self.wait_for_log("browser host: exitGame, asking the player first", 10)
        self.wait_for_look("back-question", QUIT_LOOK_REGION, QUIT_LOOK, 30, 5)
        self.tap((350, 126))  # "Quit"
        before = self.url + WARM_UP
        self.wait_until(f"location.href === '{before}'", 10,
                        f"Quit did not leave the page for the one before it ({before})")
        print("phone check: the back gesture asks whether to quit; Quit leaves the page")

    def run(self, repo):
        self.b.add_init_script(GAME_CLOCK)
        self.b.add_init_script(RECORDER)
        self.first_visit()
        self.hidden_is_silent()
        self.upright()
        self.win_level1(repo)
        self.no_long_task()
        errors = self.b.errors + self.b.exceptions
        if errors:
            raise CheckFailed(f"the console shows errors: {errors[:5]}")
        self.wait_until("navigator.serviceWorker.ready.then(function (r) { return !!r.active; })",
                        60, "the service worker did not start")
        # Chromium's own test of whether the page can be installed (manifest, icons, worker).
        problems = self.b.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
        if problems:
            raise CheckFailed(f"Chromium would not install the page: {problems}")
        print("phone check: the service worker runs and Chromium can install the page")
        self.wait_save_settled(20)
        self.back_gesture_quits()


def play(browser, served, repo, work):
    browser.send("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1],
                 deviceScaleFactor=PHONE[2], mobile=True)
    check = PhoneCheck(browser, served.url, work)
    check.browser = browser
    check.view = PHONE[:2]
    check.run(repo)
    # Offline: the server is gone; the service worker answers the second visit.
    served.stop()
    browser.errors.clear()
    browser.navigate(served.url)
    check.title_shown("offline")
    check.tap(PLAY)
    check.wait_for_look("offline-select", (30, 205, 30, 15), OPEN_LOOK, 14, 30)
    check.win_level1(repo)
    print("phone check: offline, a second visit reached the title and won level 1")


def main(argv):
    return drive("phone", __doc__, argv, play, PHONE)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
