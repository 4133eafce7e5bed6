#!/usr/bin/python3
"""How long a phone's first visit takes to the title, over a throttled link: the built page
served by scripts/web-serve, headless Chromium with a phone's page (844 x 390 at pixel ratio 3)
and a fresh profile, the network throttled to MBIT Mbit/s down (a quarter of it up) with
LATENCY ms of round trip. Prints the time from navigation to the game's first frame, the bytes
on the wire by then, and the long tasks (start and length, ms) up to some seconds after.

    title_time.py PAGE_DIR REPO MBIT LATENCY_MS [AFTER_S]
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browser_check import Served  # noqa: E402
from devtools import Browser  # noqa: E402

LONG_TASKS = """
window.vmqLong = [];
new PerformanceObserver(function (list) {
  list.getEntries().forEach(function (e) {
    window.vmqLong.push([Math.round(e.startTime), Math.round(e.duration)]);
  });
}).observe({ type: 'longtask', buffered: true });
"""


def main(argv):
    if len(argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 2
    page, repo, mbit, latency = argv[1], argv[2], float(argv[3]), float(argv[4])
    after = float(argv[5]) if len(argv) == 6 else 3.0
    served = Served(repo, page)
    browser = Browser(844, 390, 3.0)
    try:
        browser.start()
        browser.send("Emulation.setDeviceMetricsOverride", width=844, height=390,
                     deviceScaleFactor=3.0, mobile=True)
        browser.send("Network.emulateNetworkConditions", offline=False, latency=latency,
                     downloadThroughput=mbit * 1e6 / 8, uploadThroughput=mbit * 1e6 / 32)
        browser.add_init_script(LONG_TASKS)
        start = time.monotonic()
        browser.navigate(served.url)
        while not any("first frame presented" in line for line in browser.lines()):
            if time.monotonic() - start > 300:
                print("title_time: no title within 300 s")
                return 1
            time.sleep(0.02)
        took = time.monotonic() - start
        wire = browser.wire_bytes()
        time.sleep(after)
        tasks = browser.evaluate("JSON.stringify(window.vmqLong)")
        print(f"title_time: {mbit:g} Mbit/s, {latency:g} ms: title after {took:.2f} s, "
              f"{wire} bytes on the wire; long tasks {tasks}")
        return 0
    finally:
        browser.close()
        served.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
