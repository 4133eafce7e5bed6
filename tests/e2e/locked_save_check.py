#!/usr/bin/python3
"""Another program holds the save's write lock for a whole level: the level still plays at full
speed (no write waits seconds for the lock), the game says once that saving is delayed, and the
win reaches the file when the lock is let go while the game closes.

    locked_save_check.py GAME REPO WORK
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import time


def fail(message, log=""):
    sys.stderr.write(f"FAIL: {message}\n{log}")
    sys.exit(1)


def main(game, repo, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    store = os.path.join(work, "store.sqlite3")
    common = ["--headless", "--seed", "1", "--res-root", repo, "--data-dir", work]
    # A first launch makes the store, as a player's earlier session did.
    subprocess.run([game, *common, "--run-for", "0.2"], check=True, capture_output=True)

    other = sqlite3.connect(store, isolation_level=None, timeout=10)
    other.execute("BEGIN IMMEDIATE")  # held until the level is over
    script = os.path.join(repo, "tools", "levelcheck", "routes", "stage1.script")
    start = time.monotonic()
    play = subprocess.Popen([game, *common, "--level", "1", "--script", script],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    result = ""
    for line in play.stdout:
        if line.startswith("result:"):
            result = line.strip()
            break
    played = time.monotonic() - start
    other.execute("COMMIT")  # let go while the game closes
    other.close()
    rest, log = play.communicate(timeout=30)
    if play.returncode != 0:
        fail(f"the game exited with {play.returncode}", log)
    if not result.startswith("result: won") or "stars=3" not in result:
        fail(f"the route did not win with three stars: {result!r}", log)
    # Before, each of the level's writes waited 3 s for the lock (a 6 s level took over 30 s).
    if played > 10:
        fail(f"the locked level took {played:.1f} s to play", log)
    if log.count("saving is delayed") != 1:
        fail("the delay is not said exactly once", log)
    if "lost:" in log:
        fail("values were lost at exit", log)

    saved = sqlite3.connect(store)
    row = saved.execute("SELECT value FROM kv WHERE key = 'starnum'").fetchone()
    saved.close()
    if not row or not str(row[0]).startswith("3"):
        fail(f"the win's stars are not in the save: {row!r}", log)
    print(f"locked save check passed: level 1 played in {played:.2f} s with the save locked")


if __name__ == "__main__":
    main(*sys.argv[1:4])
