"""levelgen's object kinds against the game's (level/ObjectKind.h), the file format's one table.

levelgen names the kinds itself (tools/levelgen/lg/builder.py: a constant and a display name for
each type number); a kind renumbered or added on one side only would write levels the game reads
as another object.
"""

from __future__ import annotations

import ast
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]

# levelgen's constant for each of the game's kinds.
LEVELGEN_NAME = {
    "NormalRing": "NORMAL", "FixedRing": "FIXED", "RandomRing": "RANDOM", "JumpRing": "JUMP",
    "Timer": "TIMER", "ReboundPad": "PAD", "Gear": "GEAR", "HalfGear": "HALF", "Tnt": "TNT",
    "StealthRing": "STEALTH", "Rose": "ROSE", "Conveyor": "CONVEY", "BlackHole": "HOLE",
    "AirTrap": "AIRTRAP", "SpikedTrap": "SPIKED", "FlowerWindow": "FLOWER",
    "IceboxWindow": "ICEBOX", "BottleWindow": "BOTTLE", "SoccerWindow": "SOCCER",
    "ToyWindow": "TOY", "BalloonWindow": "BALLOON", "Bat": "BAT", "GoalWindow": "GOAL",
    "ManWindow": "MAN", "DogWindow": "DOG", "StartWindow": "START", "ExitPoint": "EXIT",
    "AirTrapZone": "AIRZONE", "SpikedTrapZone": "SPIKEZONE", "BatZone": "BATZONE",
}


def game_kinds() -> dict[str, int]:
    text = (ROOT / "level" / "ObjectKind.h").read_text()
    body = re.search(r"enum class ObjectKind\s*:\s*int\s*\{(.*?)\};", text, re.S)
    assert body, "level/ObjectKind.h: no `enum class ObjectKind : int { ... };`"
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"(\w+)\s*=\s*(\d+)", body.group(1))}


def levelgen_constants() -> tuple[dict[str, int], dict[int, str]]:
    """The module-level kind constants and NAMES of builder.py, read without running it."""
    tree = ast.parse((ROOT / "tools" / "levelgen" / "lg" / "builder.py").read_text())
    constants: dict[str, int] = {}
    names: dict[int, str] = {}
    for node in tree.body:
        if not isinstance(node, ast.Assign) or len(node.targets) != 1:
            continue
        target, value = node.targets[0], node.value
        if isinstance(target, ast.Name) and target.id == "NAMES":
            names = ast.literal_eval(value)
        elif isinstance(target, ast.Tuple):
            ids = [t.id for t in target.elts if isinstance(t, ast.Name)]
            if isinstance(value, ast.Call) and getattr(value.func, "id", "") == "range":
                numbers = list(range(*[ast.literal_eval(a) for a in value.args]))
            else:
                numbers = list(ast.literal_eval(value))
            constants.update(zip(ids, numbers))
    return constants, names


class LevelgenKindsTest(unittest.TestCase):
    def test_every_kind_has_the_game_number(self) -> None:
        kinds = game_kinds()
        constants, names = levelgen_constants()
        self.assertEqual(set(kinds), set(LEVELGEN_NAME), "a kind without a levelgen name here")
        for kind, number in kinds.items():
            with self.subTest(kind=kind):
                self.assertEqual(constants.get(LEVELGEN_NAME[kind]), number)
        self.assertEqual(sorted(names), sorted(kinds.values()), "NAMES and the game's numbers")


if __name__ == "__main__":
    unittest.main()
