"""levelgen's description vocabulary: a description that calls things out of order (a hop with
nothing to hop from, a hazard with no flight to sit beside) is told which level, which call and
what has to come first, instead of failing somewhere inside the builder."""
from __future__ import annotations

import os
import sys
import unittest
from collections.abc import Callable
from typing import Unpack

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "levelgen"))

from lg import aim, physics  # noqa: E402
from lg.builder import Level  # noqa: E402
from lg.kinds import AIRTRAP, FIXED, FLOWER, GEAR, GOAL, NORMAL, PAD, TIMER  # noqa: E402
from lg.sim import ObjOptions  # noqa: E402

STAGE = 7
START_X, START_Y = 120.0, 400.0


def started(lvl: Level) -> None:
    lvl.start(START_X, START_Y)


def dropped(kind: int, **kw: Unpack[ObjOptions]) -> Callable[[Level], None]:
    def describe(lvl: Level) -> None:
        lvl.start(START_X, START_Y)
        lvl.drop(kind, 70, **kw)
    return describe


def hopped(lvl: Level) -> None:
    dropped(NORMAL)(lvl)
    lvl.hop(60, 0.5, NORMAL)


def nothing(lvl: Level) -> None:
    pass


# (what is done first, doing it, the call made out of order, words its error must hold).
OUT_OF_ORDER: list[tuple[str, Callable[[Level], None], Callable[[Level], object], str]] = [
    ("nothing", nothing, lambda l: l.drop(NORMAL, 70), "drop() called before start()"),
    ("nothing", nothing, lambda l: l.go(0.5, NORMAL), "go() called before start()"),
    ("nothing", nothing, lambda l: l.rose(0.3), "rose() called before start()"),
    ("nothing", nothing, lambda l: l.where(0.3), "where() called before start()"),
    ("nothing", nothing, lambda l: l.point(0.3), "point() called before start()"),
    ("start", started, lambda l: l.hop(60, 0.5, NORMAL),
     "hop() called before an object is reached"),
    ("start", started, lambda l: l.timer_hop(30, 60, 0.5, NORMAL),
     "timer_hop() called before an object is reached"),
    ("start", started, lambda l: l.wait_blast(0.5, NORMAL),
     "wait_blast() called before an object is reached"),
    ("start", started, lambda l: l.hazard(GEAR, 0.2, 0, 0),
     "hazard() called before a flight has led to an object"),
    ("start", started, lambda l: l.along(0.2), "along() called before a flight has led"),
    ("start", started, lambda l: l.trap(AIRTRAP, 0.2, 0.3, 100), "trap() called before a flight"),
    ("start", started, lambda l: l.trap_between(AIRTRAP, 100), "trap_between() called before a flight"),
    ("start", started, lambda l: l.moving(GEAR, 0.3, 0, 0, 50, 0, 2),
     "moving() called before a flight"),
    ("drop", dropped(NORMAL), lambda l: l.window_between(FLOWER, 500),
     "window_between() called before two objects are reached"),
    ("drop", dropped(NORMAL), lambda l: l.trap_between(AIRTRAP, 100),
     "trap_between() called before two objects are reached"),
    ("drop", dropped(NORMAL), lambda l: l.moving(GEAR, 0.3, 0, 0, 50, 0, 2),
     "moving() called before a tap"),
    ("drop on a fixed ring", dropped(FIXED, angle=30), lambda l: l.wait_blast(0.5, NORMAL),
     "wait_blast() called before a landing on a ring"),
    ("drop on a fixed ring", dropped(FIXED, angle=30), lambda l: l.hop(60, 0.5, NORMAL),
     "hop() from a fixed ring: a tap launches only from a normal ring, jump ring, timer"),
    ("drop on a timer", dropped(TIMER), lambda l: l.hop(400, 0.5, NORMAL),
     "goes nowhere: a launch angle runs from 0 up to (not including) 360"),
    ("nothing", nothing, lambda l: aim.play(l), "no start window to play from"),
    ("hop", hopped, lambda l: l.hop(150, 0.3, PAD, mx=60, _moving=True),
     "go_moving() needs mt > 0, the seconds a moving object takes each way (got 0"),
    ("hop", hopped, lambda l: l.moving(GEAR, 0.3, 0, 0, 50, 0, 0), "moving() needs mt > 0"),
    ("hop", hopped, lambda l: l.trap(GEAR, 0.2, 0.3, 100),
     "trap() places a trap and its zone: air trap, spiked trap, bat; a gear is none of them"),
    ("hop", hopped, lambda l: l.trap_between(PAD, 100), "a rebound pad is none of them"),
]


class OutOfOrderCalls(unittest.TestCase):
    def test_each_is_named_with_the_level_and_what_comes_first(self) -> None:
        for first_name, first, call, words in OUT_OF_ORDER:
            with self.subTest(first=first_name, expected=words):
                lvl = Level(STAGE, "")
                first(lvl)
                with self.assertRaises(ValueError) as caught:
                    call(lvl)
                message = str(caught.exception)
                self.assertTrue(message.startswith(f"level {STAGE}: "), message)
                self.assertIn(words, message)

    def test_a_hop_from_where_no_tap_launches_adds_no_step(self) -> None:
        lvl = Level(STAGE, "")
        dropped(FIXED, angle=30)(lvl)
        with self.assertRaises(ValueError):
            lvl.hop(60, 0.5, NORMAL)
        self.assertEqual(lvl.route, [])
        self.assertEqual(len(lvl.objs), 2)


class InOrderCalls(unittest.TestCase):
    def test_a_hazard_after_the_drop_sits_on_the_fall_from_the_start_window(self) -> None:
        lvl = Level(STAGE, "")
        dropped(NORMAL)(lvl)
        gear = lvl.hazard(GEAR, 0.2, 5, 0)
        self.assertEqual(gear.x, START_X + 5)
        self.assertAlmostEqual(gear.y, START_Y - 23.5 - physics.G * (0.75 * 0.2) ** 2 / 2)

    def test_a_short_route_plays_to_the_goal(self) -> None:
        lvl = Level(1, "")
        lvl.start(160, 430)
        lvl.drop(NORMAL, 80, period=4)
        lvl.hop(60, 0.5, NORMAL, period=4, roses=[0.25])
        lvl.hop(60, 0.5, GOAL)
        world, taps, failure = aim.play(lvl)
        self.assertEqual(failure, "")
        self.assertEqual(world.mode, "won")
        self.assertEqual(len(taps), 2)
        self.assertEqual(world.roses, 1)


if __name__ == "__main__":
    unittest.main()
