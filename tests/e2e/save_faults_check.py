#!/usr/bin/python3
"""The save under failing file calls: a preloaded library fails open, pwrite, fsync, ftruncate
or unlink of the save and its companions (once or from then on, with EIO or ENOSPC; at the
first such call, halfway or at the last one) while level 2 is won over a save that already holds
level 1. After each run:

- the save is still there, never set aside, and reads as a sound store with level 1 kept;
- the win's stars and the unlock of level 3 are on disk together or not at all;
- when the run's changes did not all reach the disk, the player was told on screen and the exit
  status is 3; when they did, it is 0 (or 3 after a failed sync: the write is in the journal
  but was never confirmed).

    save_faults_check.py GAME REPO WORK SHIM [--report FILE]

--report writes the table of every case (what happened, not only whether it passed).
"""
import concurrent.futures
import glob
import os
import shutil
import sqlite3
import subprocess
import sys

CALLS = ["open", "pwrite", "fsync", "ftruncate", "unlink"]
ERRNOS = ["EIO", "ENOSPC"]
MODES = ["once", "sticky"]
LOST_STATUS = 3


def run_game(game, repo, work, level, env_extra=None):
    script = os.path.join(repo, "tools", "levelcheck", "routes", f"stage{level}.script")
    env = dict(os.environ)
    env.update(env_extra or {})
    # The library is not built with the sanitizer: let it load ahead of it.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"
    done = subprocess.run(
        [game, "--headless", "--seed", "1", "--res-root", repo, "--data-dir", work,
         "--level", str(level), "--script", script],
        capture_output=True, text=True, env=env, timeout=120)
    result = next((line for line in done.stdout.splitlines() if line.startswith("result:")), "")
    return done.returncode, result, done.stderr


def read_save(store):
    """(roses, starnum, unlock) of the save, or a string saying what is wrong with it."""
    if not os.path.isfile(store):
        return "the save is gone"
    try:
        db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            return f"integrity check: {check}"
        rows = dict(db.execute("SELECT key, value FROM kv").fetchall())
        db.close()
    except sqlite3.Error as error:
        return f"cannot be read: {error}"
    return int(rows.get("meigui", 0)), str(rows.get("starnum", "")), str(rows.get("unlock", ""))


def roses_of(result):
    for word in result.split():
        if word.startswith("roses="):
            return int(word[6:].split("/")[0])
    return 0


def main(game, repo, work, shim, report):
    shutil.rmtree(work, ignore_errors=True)
    template = os.path.join(work, "template")
    os.makedirs(template)
    rc, result, log = run_game(game, repo, template, 1)
    if rc != 0 or not result.startswith("result: won"):
        sys.exit(f"FAIL: level 1 was not won to make the old save: {rc} {result}\n{log}")
    old = read_save(os.path.join(template, "store.sqlite3"))
    if isinstance(old, str):
        sys.exit(f"FAIL: the old save: {old}")
    old_roses = old[0]

    def fresh(name):
        folder = os.path.join(work, name)
        shutil.copytree(template, folder)
        return folder, os.path.join(folder, "store.sqlite3")

    folder, store = fresh("count")
    counts_file = os.path.join(folder, "counts.txt")
    rc, result, log = run_game(game, repo, folder, 2, {
        "LD_PRELOAD": shim, "VMQ_FAULT_PATH": store, "VMQ_FAULT_COUNTS": counts_file})
    if rc != 0 or not result.startswith("result: won"):
        sys.exit(f"FAIL: level 2 was not won without faults: {rc} {result}\n{log}")
    counts = {}
    with open(counts_file) as f:
        for line in f:
            kind, number = line.split()
            counts[kind] = int(number)
    won_roses = roses_of(result)

    cases = []
    for call in CALLS:
        n = counts.get(call, 0)
        points = sorted({0, n // 2, max(n - 1, 0)}) if n else []
        for errno_name in ERRNOS:
            for mode in MODES:
                for skip in points:
                    cases.append((call, errno_name, mode, skip, n))

    def one(case):
        call, errno_name, mode, skip, n = case
        name = f"{call}-{errno_name}-{mode}-{skip}"
        folder, store = fresh(name)
        rc, result, log = run_game(game, repo, folder, 2, {
            "LD_PRELOAD": shim, "VMQ_FAULT_PATH": store, "VMQ_FAULT_CALL": call,
            "VMQ_FAULT_ERRNO": errno_name, "VMQ_FAULT_MODE": mode, "VMQ_FAULT_SKIP": str(skip)})
        problems = []
        fired = "io fault:" in log
        told = "notice on screen:" in log
        aside = glob.glob(store + ".broken*")
        if aside:
            problems.append("set aside")
        saved = read_save(store)
        kept = lost = "?"
        if isinstance(saved, str):
            problems.append(saved)
        else:
            roses, starnum, unlock = saved
            if starnum[:1] != "3" or unlock[1:2] != "1":
                problems.append("level 1 lost")
            stars2 = starnum[1:2] not in ("", "0")
            open3 = unlock[2:3] == "1"
            if stars2 != open3:
                problems.append("stars and unlock split")
            complete = stars2 and open3 and roses == old_roses + won_roses
            kept = "new" if complete else ("old" if not stars2 and roses == old_roses else "part")
            lost = not complete
            if lost and not told:
                problems.append("not told on screen")
            if lost and rc != LOST_STATUS:
                problems.append(f"exit {rc} though changes were lost")
            # A failed sync leaves the write in the file's journal, unconfirmed: the game cannot
            # know it will last, so saying it may be lost is right there.
            if not lost and rc != 0 and not (call == "fsync" and rc == LOST_STATUS):
                problems.append(f"exit {rc} though nothing was lost")
        if not result.startswith("result: won"):
            problems.append(f"level not won ({result or 'no result'})")
        return name, fired, kept, told, rc, problems, log

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = list(pool.map(one, cases))

    lines = [f"calls of the save while level 2 is won: "
             + ", ".join(f"{k} {counts.get(k, 0)}" for k in CALLS),
             f"{'case':34} {'fired':5} {'disk':4} {'told':4} {'exit':4} problems"]
    failed = 0
    for name, fired, kept, told, rc, problems, log in outcomes:
        lines.append(f"{name:34} {'yes' if fired else 'no':5} {kept:4} "
                     f"{'yes' if told else 'no':4} {rc:<4} {'; '.join(problems) or 'ok'}")
        if problems:
            failed += 1
    lines.append(f"{failed} of {len(outcomes)} cases failed")
    table = "\n".join(lines) + "\n"
    if report:
        with open(report, "w") as f:
            f.write(table)
    sys.stdout.write(table)
    if failed:
        for name, fired, kept, told, rc, problems, log in outcomes:
            if problems:
                sys.stderr.write(f"--- {name}: {'; '.join(problems)}\n{log[-3000:]}\n")
                break
        sys.exit(1)


if __name__ == "__main__":
    args = sys.argv[1:]
    report = None
    if "--report" in args:
        at = args.index("--report")
        report = args[at + 1]
        del args[at:at + 2]
    main(*args, report)
