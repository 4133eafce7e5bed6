#!/usr/bin/python3
"""Several copies of the game on one save, and a game closed in the middle of a win.

1. Two copies, then four, each winning a different level three times over on one save at the
   same time: every win's stars, every unlock and every rose must be in the save afterwards.
2. Level 1 won with the game closed at every 0.1 s from before the arrival to after the win
   panel opened, and killed at moments spread over the run: the stars, the unlock of level 2
   and the heart given back are in the save together or not at all.

    save_copies_check.py GAME REPO WORK
"""
import concurrent.futures
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

ROUNDS = 3


def command(game, repo, work, level, extra=()):
    script = os.path.join(repo, "tools", "levelcheck", "routes", f"stage{level}.script")
    return [game, "--headless", "--seed", "1", "--res-root", repo, "--data-dir", work,
            "--level", str(level), "--script", script, *extra]


def saved(store):
    db = sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=10)
    rows = dict(db.execute("SELECT key, value FROM kv").fetchall())
    db.close()
    return rows


def roses_of(result):
    for word in result.split():
        if word.startswith("roses="):
            return int(word[6:].split("/")[0])
    return 0


def fresh_save(game, repo, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    subprocess.run([game, "--headless", "--res-root", repo, "--data-dir", work, "--run-for",
                    "0.2"], check=True, capture_output=True)
    return os.path.join(work, "store.sqlite3")


def copies(game, repo, work, levels):
    store = fresh_save(game, repo, work)

    def play(level):
        collected = 0
        for _ in range(ROUNDS):
            done = subprocess.run(command(game, repo, work, level), capture_output=True,
                                  text=True, timeout=120)
            result = next((l for l in done.stdout.splitlines() if l.startswith("result:")), "")
            if done.returncode != 0 or not result.startswith("result: won"):
                return None, f"level {level}: exit {done.returncode}, {result!r}\n{done.stderr}"
            collected += roses_of(result)
        return collected, ""

    with concurrent.futures.ThreadPoolExecutor(max_workers=len(levels)) as pool:
        outcomes = list(pool.map(play, levels))
    problems = [why for roses, why in outcomes if roses is None]
    if problems:
        return problems
    rows = saved(store)
    stars = str(rows.get("starnum", ""))
    unlock = str(rows.get("unlock", ""))
    expected_roses = sum(roses for roses, _ in outcomes)
    if int(rows.get("meigui", 0)) != expected_roses:
        problems.append(f"{len(levels)} copies: {expected_roses} roses collected, "
                        f"{rows.get('meigui')} saved")
    for level in levels:
        if stars[level - 1:level] != "3":
            problems.append(f"{len(levels)} copies: level {level}'s stars missing ({stars!r})")
        if unlock[level:level + 1] != "1":
            problems.append(f"{len(levels)} copies: level {level + 1} still locked ({unlock!r})")
    return problems


def spent_heart(store):
    """A save whose clock shows one heart spent 4:30 before it is full, saved just now."""
    db = sqlite3.connect(store)
    now = time.localtime()
    values = {"countmin": 4, "countsec": 30, "tl": 5, "year": now.tm_year, "mon": now.tm_mon,
              "day": now.tm_mday, "hour": now.tm_hour, "min": now.tm_min, "sec": now.tm_sec}
    for key, value in values.items():
        db.execute("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?, 1, ?)", (key, value))
    db.commit()
    db.close()


def win_state(store):
    """Whether the save holds the win's stars, the unlock of level 2 and the heart back. Starting
    the level spends a heart (4:30 becomes 7:30 left), the win gives it back (4:30 again, less
    the seconds played); a game stopped before the start spent it leaves the clock untouched,
    and then there is no heart to give back: that reads as "no refund"."""
    rows = saved(store)
    stars = str(rows.get("starnum", "")).startswith("3")
    opened = str(rows.get("unlock", ""))[1:2] == "1"
    untouched = int(rows.get("tl", 0)) == 5 and int(rows.get("countmin", 0)) == 4
    refunded = not untouched and int(rows.get("countmin", 0)) < 6
    return stars, opened, refunded


def closed_mid_win(game, repo, work):
    template = os.path.join(work, "template")
    spent_heart(fresh_save(game, repo, template))
    problems = []
    seen = set()

    def at(name, extra, kill_after=None):
        folder = os.path.join(work, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(template, folder)
        cmd = command(game, repo, folder, 1, extra)
        if kill_after is None:
            subprocess.run(cmd, capture_output=True, timeout=120)
        else:
            child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(kill_after)
            child.send_signal(signal.SIGKILL)
            child.wait()
        return name, win_state(os.path.join(folder, "store.sqlite3"))

    cases = [(f"close-{t / 10:.1f}s", ["--run-for", f"{t / 10:.1f}"], None)
             for t in range(45, 91)]
    start = time.monotonic()
    subprocess.run(command(game, repo, os.path.join(work, "timing"), 1), capture_output=True)
    whole = time.monotonic() - start
    cases += [(f"kill-{i}", [], whole * i / 20) for i in range(1, 21)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for name, state in pool.map(lambda c: at(*c), cases):
            seen.add(all(state) if len(set(state)) == 1 else None)
            if len(set(state)) != 1:
                problems.append(f"{name}: stars {state[0]}, next level open {state[1]}, "
                                f"heart back {state[2]}: split")
    if not problems and seen != {True, False}:
        problems.append(f"the closes never fell both before and after the arrival: {seen}")
    return problems


def main(game, repo, work):
    shutil.rmtree(work, ignore_errors=True)
    problems = []
    problems += copies(game, repo, os.path.join(work, "two"), [1, 2])
    problems += copies(game, repo, os.path.join(work, "four"), [1, 2, 3, 4])
    problems += closed_mid_win(game, repo, os.path.join(work, "closed"))
    if problems:
        sys.exit("FAIL:\n" + "\n".join(problems))
    print("every copy's wins, roses and unlocks kept; every close kept a win whole or not at all")


if __name__ == "__main__":
    main(*sys.argv[1:])
