#!/usr/bin/python3
"""What a frame of the browser game costs in headless Chromium (software WebGL): every animation
frame callback of the page is timed in the page itself, on the title screen and in level 1.
A measure, not a test: its figures depend on the machine.

    frame_cost.py PAGE_DIR REPO [SECONDS]
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser_check import GAME_CLOCK, VIEW_H, VIEW_W, Check  # noqa: E402
from devtools import Browser  # noqa: E402

# Times the requestAnimationFrame callbacks (the game's frame, and the check's clock, which
# costs nothing), summed per animation frame (callbacks of one frame share its timestamp), in ms.
FRAME_TIMER = """
window.vmqFrameCosts = [];
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  var frameAt = null;
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      var start = performance.now();
      callback(t);
      var cost = performance.now() - start;
      if (t === frameAt) window.vmqFrameCosts[window.vmqFrameCosts.length - 1] += cost;
      else window.vmqFrameCosts.push(cost);
      frameAt = t;
    });
  };
})();
"""


def measure(browser, seconds):
    browser.evaluate("vmqFrameCosts.length = 0")
    start = time.monotonic()
    time.sleep(seconds)
    costs = browser.evaluate("vmqFrameCosts.slice()")
    wall = time.monotonic() - start
    frames = sorted(costs) or [0.0]
    return {"fps": len(frames) / wall, "mean": statistics.mean(frames),
            "p50": frames[len(frames) // 2], "p95": frames[int(len(frames) * 0.95)],
            "max": frames[-1]}


def main(argv):
    page, repo = argv[1], argv[2]
    seconds = float(argv[3]) if len(argv) > 3 else 5.0
    server = subprocess.Popen([sys.executable, os.path.join(repo, "scripts", "web-serve"), page,
                               "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().split()[-1]
        with Browser(VIEW_W, VIEW_H) as browser:
            check = Check(browser, url, "/tmp")
            browser.add_init_script(FRAME_TIMER)
            browser.add_init_script(GAME_CLOCK)
            browser.navigate(url)
            check.title("cost")
            time.sleep(1)
            rows = [("title", measure(browser, seconds))]
            check.tap((270, 93))
            time.sleep(1.5)
            check.tap((45, 201))
            time.sleep(1.0)
            rows.append(("level 1", measure(browser, min(seconds, 2.5))))
        for name, m in rows:
            print(f"{name:8s} {m['fps']:5.1f} frames/s   frame ms: mean {m['mean']:.2f}  "
                  f"p50 {m['p50']:.2f}  p95 {m['p95']:.2f}  max {m['max']:.2f}")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main(sys.argv)
