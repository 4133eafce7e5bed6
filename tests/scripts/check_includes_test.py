"""Cases of scripts/check-includes on small trees written for each case."""

from __future__ import annotations

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path("scripts/check-includes")
RULES = ["engine=", "core=engine", "level=engine,core", "menus=engine,core"]


def run(files: dict[str, str]) -> subprocess.CompletedProcess[str]:
    with tempfile.TemporaryDirectory() as root:
        for name in ("engine", "core", "level", "menus"):
            (Path(root) / name).mkdir()
        for name, text in files.items():
            (Path(root) / name).write_text(text)
        return subprocess.run(
            [sys.executable, str(SCRIPT), root, *RULES], capture_output=True, text=True
        )


class CheckIncludesTest(unittest.TestCase):
    def test_allowed_includes_pass(self) -> None:
        result = run({
            "level/A.cpp": '#include "level/A.h"\n#include "core/B.h"\n#include <vector>\n',
            "core/B.h": '#include "engine/C.h"\n#include "tests/Kit.h"\n',
        })
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_wrong_way_include_names_file_line_and_rule(self) -> None:
        cases = [
            ("core/B.cpp", '#include "core/B.h"\n#include "level/A.h"\n', "core/B.cpp:2:",
             "core/ may include only engine"),
            ("menus/M.h", '  #  include "level/GameFunc.h"\n', "menus/M.h:1:",
             "menus/ may include only core, engine"),
            ("engine/E.h", '#include "core/B.h"\n', "engine/E.h:1:",
             "engine/ may include only nothing outside itself"),
        ]
        for name, text, where, rule in cases:
            with self.subTest(name=name):
                result = run({name: text})
                self.assertEqual(result.returncode, 1)
                self.assertIn(where, result.stdout)
                self.assertIn(rule, result.stdout)

    def test_a_rule_for_a_missing_folder_is_an_error(self) -> None:
        result = subprocess.run(
            [sys.executable, str(SCRIPT), "/nonexistent", "core=engine"],
            capture_output=True, text=True,
        )
        self.assertEqual(result.returncode, 2)
        self.assertIn("no folder core", result.stderr)


if __name__ == "__main__":
    unittest.main()
