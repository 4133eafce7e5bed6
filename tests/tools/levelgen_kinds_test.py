"""levelgen writes object kinds as the level files' "type" numbers: its table of kinds must say
what the game's level/ObjectKind.h says, and every level it writes must use only those kinds."""
from __future__ import annotations

import os
import re
import sys
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "levelgen"))

from lg import kinds, levels  # noqa: E402

# The game's enumerator for each of levelgen's kind constants.
GAME_NAME_OF = {
    "NORMAL": "NormalRing", "FIXED": "FixedRing", "RANDOM": "RandomRing", "JUMP": "JumpRing",
    "TIMER": "Timer", "PAD": "ReboundPad", "GEAR": "Gear", "HALF": "HalfGear", "TNT": "Tnt",
    "STEALTH": "StealthRing", "ROSE": "Rose", "CONVEY": "Conveyor", "HOLE": "BlackHole",
    "AIRTRAP": "AirTrap", "SPIKED": "SpikedTrap", "FLOWER": "FlowerWindow",
    "ICEBOX": "IceboxWindow", "BOTTLE": "BottleWindow", "SOCCER": "SoccerWindow",
    "TOY": "ToyWindow", "BALLOON": "BalloonWindow", "BAT": "Bat", "GOAL": "GoalWindow",
    "MAN": "ManWindow", "DOG": "DogWindow", "START": "StartWindow", "EXIT": "ExitPoint",
    "AIRZONE": "AirTrapZone", "SPIKEZONE": "SpikedTrapZone", "BATZONE": "BatZone",
}


def parse_object_kinds(text: str) -> dict[str, int]:
    """The enumerators of `enum class ObjectKind` and their numbers, in the header's order."""
    body = re.search(r"enum\s+class\s+ObjectKind\b[^{]*\{(.*?)\};", text, re.S)
    if body is None:
        raise ValueError("level/ObjectKind.h: no 'enum class ObjectKind { ... };'")
    code = re.sub(r"//[^\n]*", "", body.group(1))
    kinds: dict[str, int] = {}
    for item in filter(None, (part.strip() for part in code.split(","))):
        m = re.fullmatch(r"(\w+)\s*=\s*(\d+)", item)
        if m is None:
            raise ValueError(f"level/ObjectKind.h: expected 'Name = number', found {item!r}")
        kinds[m.group(1)] = int(m.group(2))
    return kinds


class ParseObjectKinds(unittest.TestCase):
    def test_reads_enumerators_and_skips_comments(self) -> None:
        text = """enum class ObjectKind : int {
            NormalRing = 0,
            // a comment = 5,
            Rose = 10,
        };"""
        self.assertEqual(parse_object_kinds(text), {"NormalRing": 0, "Rose": 10})

    def test_refuses_what_it_cannot_read(self) -> None:
        for text in ("enum class Other { A = 1 };",
                     "enum class ObjectKind : int { NormalRing, };",
                     "enum class ObjectKind : int { Rose = 1 << 2, };"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                parse_object_kinds(text)


class KindTableMatchesTheGame(unittest.TestCase):
    game: dict[str, int]

    @classmethod
    def setUpClass(cls) -> None:
        with open(os.path.join(REPO, "level", "ObjectKind.h"), encoding="utf-8") as f:
            cls.game = parse_object_kinds(f.read())

    def test_every_constant_has_the_game_number(self) -> None:
        for const, game_name in GAME_NAME_OF.items():
            with self.subTest(const=const):
                self.assertIn(game_name, self.game,
                              f"levelgen's {const} stands for ObjectKind::{game_name}, which "
                              "level/ObjectKind.h no longer has")
                number = getattr(kinds, const, None)
                self.assertEqual(number, self.game[game_name],
                                 f"levelgen's {const} is {number}, ObjectKind::{game_name} is "
                                 f"{self.game[game_name]}")

    def test_every_game_kind_is_known_to_levelgen(self) -> None:
        mapped = set(GAME_NAME_OF.values())
        for game_name, number in self.game.items():
            with self.subTest(kind=game_name):
                self.assertIn(game_name, mapped,
                              f"ObjectKind::{game_name} ({number}) has no levelgen constant")
                self.assertIn(number, kinds.NAMES,
                              f"ObjectKind::{game_name} ({number}) has no name in levelgen's "
                              "NAMES")
        unknown = sorted(set(kinds.NAMES) - set(self.game.values()))
        self.assertEqual(unknown, [], f"levelgen names type numbers the game has no kind for: "
                                      f"{unknown}")

    def test_every_written_level_uses_only_game_kinds(self) -> None:
        numbers = set(self.game.values())
        for stage in levels.available():
            lvl = levels.build(stage)
            bad = sorted({o.kind for o in lvl.objs} - numbers)
            with self.subTest(stage=stage):
                self.assertEqual(bad, [], f"level {stage} holds type numbers the game does not "
                                          f"know (it would drop those objects): {bad}")


if __name__ == "__main__":
    unittest.main()
