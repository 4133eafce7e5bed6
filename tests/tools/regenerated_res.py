#!/usr/bin/python3
"""Regenerates every generated file (tools/assetgen's pictures, sounds, sheets, fonts, layouts,
animations and icons; tools/levelgen's level files) into a temporary folder and compares it with
the committed tree, byte for byte. Fails naming every file that differs, that the tools made but
nobody committed, or that is committed under a generated folder but no tool makes.

    /usr/bin/python3 tests/tools/regenerated_res.py [REPO]

Run it with Debian's interpreter: the generator draws with its cairo and numpy packages.
"""
from __future__ import annotations

import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# Folders every file of which comes from the tools, relative to the repository.
GENERATED_DIRS = ("res", os.path.join("cmake", "desktop", "icons"),
                  os.path.join("platform", "web", "icons"))


def _files_under(root: str, dirs: tuple[str, ...]) -> set[str]:
    found: set[str] = set()
    for d in dirs:
        for folder, _, names in os.walk(os.path.join(root, d)):
            for name in names:
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def _same_bytes(a: str, b: str) -> bool:
    if os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def compare(repo: str, fresh: str) -> list[str]:
    """One line for each file that is not the same in the committed tree and in the fresh one."""
    committed = _files_under(repo, GENERATED_DIRS)
    made = _files_under(fresh, GENERATED_DIRS)
    problems = [f"differs: {rel}" for rel in sorted(committed & made)
                if not _same_bytes(os.path.join(repo, rel), os.path.join(fresh, rel))]
    problems += [f"made by the tools but not committed: {rel}" for rel in sorted(made - committed)]
    problems += [f"committed but made by no tool: {rel}" for rel in sorted(committed - made)]
    return problems


def _run(cmd: list[str]) -> tuple[list[str], int, str]:
    done = subprocess.run(cmd, capture_output=True, text=True)
    return cmd, done.returncode, done.stdout + done.stderr


def regenerate(repo: str, fresh: str) -> list[str]:
    """Runs the tools into fresh; returns the failures of the tools themselves."""
    assetgen = os.path.join(repo, "tools", "assetgen", "assetgen.py")
    sys.path.insert(0, os.path.dirname(assetgen))
    from assetgen import MODULES  # noqa: E402  (the generator's own list of modules)

    # One process a module: they do not depend on each other, and a module's output must not
    # depend on what ran before it in the same process.
    cmds = [[sys.executable, assetgen, "--out", fresh, name] for name in MODULES]
    cmds.append([sys.executable, os.path.join(repo, "tools", "levelgen", "levelgen.py"),
                 "--out", os.path.join(fresh, "res", "tmx")])
    failures = []
    with ThreadPoolExecutor(max_workers=4) as pool:
        for cmd, rc, output in pool.map(_run, cmds):
            if rc != 0:
                failures.append(f"{' '.join(cmd)} failed with status {rc}:\n{output}")
    return failures


def main(argv: list[str]) -> int:
    repo = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    with tempfile.TemporaryDirectory(prefix="vmq-regen-") as fresh:
        failures = regenerate(repo, fresh)
        if failures:
            print("\n".join(failures), file=sys.stderr)
            return 1
        problems = compare(repo, fresh)
    if problems:
        print("\n".join(problems))
        print(f"{len(problems)} generated files are not what the tools make now; regenerate "
              "them (tools/assetgen/assetgen.py, tools/levelgen/levelgen.py) and commit the result")
        return 1
    print("every generated file is what the tools make")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
