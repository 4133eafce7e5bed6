"""Chapter 1: the tap, fixed-direction rings, jump rings, roses and rebound pads."""

from .builder import Level
from .kinds import NORMAL, FIXED, JUMP, PAD, GOAL
from .levels import level


@level(1, 'The one control: tap when the character faces the next ring; two slow rings, a rose on the way, the goal.')
def _(l: Level) -> None:
    l.start(160, 430)
    l.drop(NORMAL, 80, period=4)
    l.hop(60, 0.5, NORMAL, period=4, roses=[0.25])
    l.hop(60, 0.5, GOAL)


@level(2, 'Rings that turn the other way: a longer chain to the right and back, two roses.')
def _(l: Level) -> None:
    l.start(140, 470)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.55, NORMAL, period=4, left=True, roses=[0.3])
    l.hop(55, 0.55, NORMAL, period=4)
    l.hop(75, 0.6, NORMAL, period=4, left=True, roses=[0.35])
    l.hop(300, 0.55, GOAL)


@level(3, 'Falling is free: drops between rings, and a rose that asks for a higher hop.')
def _(l: Level) -> None:
    l.start(120, 540)
    l.drop(NORMAL, 70, period=3.6)
    l.hop(80, 0.65, NORMAL, period=3.6, roses=[0.3])
    l.hop(40, 0.6, NORMAL, period=3.6, left=True, roses=[0.25])
    l.hop(120, 0.7, NORMAL, period=3.6)
    l.hop(30, 0.75, NORMAL, period=3.6, roses=[0.3])
    l.hop(70, 0.5, GOAL)
    l.lower(8)  # clear of the HUD along the top


@level(4, 'Fixed-direction rings: the arrow throws the character by itself, far and high.')
def _(l: Level) -> None:
    l.start(120, 330)
    l.drop(NORMAL, 70, period=4)
    l.hop(70, 0.5, FIXED, angle=30)
    l.go(0.45, NORMAL, period=4, roses=[0.25])
    l.hop(80, 0.55, NORMAL, period=4)
    l.hop(60, 0.5, GOAL)


@level(5, 'Fixed rings in a row: trust the arrows, and catch the roses they fly through.')
def _(l: Level) -> None:
    l.start(110, 300)
    l.drop(NORMAL, 70, period=4)
    l.hop(90, 0.5, FIXED, angle=20)
    l.go(0.45, FIXED, angle=70, roses=[0.25])
    l.go(0.35, FIXED, angle=160, roses=[0.2])
    l.go(0.3, NORMAL, period=4)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(6, 'Jump rings: a strong launch you time yourself, to climb.')
def _(l: Level) -> None:
    l.start(120, 260)
    l.drop(NORMAL, 70, period=5.5)
    l.hop(70, 0.5, JUMP, period=5.5)
    l.hop(30, 0.4, JUMP, period=5.5, roses=[0.2])
    l.hop(20, 0.35, NORMAL, period=5.5)
    l.hop(70, 0.5, GOAL)


@level(7, 'Jump, fixed and normal rings together: climb, get thrown, drop onto the goal.')
def _(l: Level) -> None:
    l.start(100, 160)
    l.drop(NORMAL, 60, period=3.6)
    l.hop(60, 0.45, JUMP, period=3.6)
    l.hop(30, 0.35, FIXED, angle=75, roses=[0.2])
    l.go(0.35, NORMAL, period=3.6, roses=[0.2])
    l.hop(45, 0.4, JUMP, period=3.6)
    l.hop(330, 0.5, NORMAL, period=3.6, roses=[0.25])
    l.hop(280, 0.5, GOAL)
    l.lower(20)  # clear of the HUD along the top


@level(8, 'Roses on the riskier line: high jump-ring arcs reach them, low hops miss them.')
def _(l: Level) -> None:
    l.start(110, 200)
    l.drop(NORMAL, 60, period=5.5)
    l.hop(80, 0.5, JUMP, period=6)
    l.hop(35, 0.6, JUMP, period=6, roses=[0.3])
    l.hop(330, 0.5, JUMP, period=6, roses=[0.3])
    l.hop(60, 0.5, NORMAL, period=5.5)
    l.hop(100, 0.5, GOAL, roses=[0.25])
    l.lower(44)  # clear of the HUD along the top


@level(9, 'Rebound pads: fall onto a pad and it throws the character back up.')
def _(l: Level) -> None:
    l.start(150, 520)
    l.drop(PAD, 150, dx=-14)
    l.go(0.25, NORMAL, period=5.8, roses=[0.12])
    l.hop(150, 0.3, PAD, dx=-8)
    l.go(0.25, NORMAL, period=5.8, roses=[0.12])
    l.hop(70, 0.5, GOAL)
    l.lower(56)  # clear of the HUD along the top


@level(10, 'Pads and fixed rings: a bounce chain across the map.')
def _(l: Level) -> None:
    l.start(110, 520)
    l.drop(NORMAL, 70, period=6.0)
    l.hop(150, 0.3, PAD, dx=-10)
    l.go(0.25, FIXED, angle=100, roses=[0.12])
    l.go(0.3, PAD, dx=-8)
    l.go(0.25, NORMAL, period=5.2, roses=[0.12])
    l.hop(80, 0.5, GOAL)


@level(11, 'The chapter test: quicker rings, every kind so far, roses off the easy line.')
def _(l: Level) -> None:
    l.start(90, 420)
    l.drop(NORMAL, 70, period=3.0)
    l.hop(70, 0.55, NORMAL, period=3.9, left=True, roses=[0.3])
    l.hop(150, 0.3, PAD, dx=-8)
    l.go(0.25, JUMP, period=3.3, roses=[0.12])
    l.hop(35, 0.45, FIXED, angle=110, roses=[0.25])
    l.go(0.3, NORMAL, period=3.0)
    l.hop(50, 0.6, GOAL, roses=[0.3])
    l.lower(16)  # clear of the HUD along the top


@level(12, 'A breather to close the chapter: slow rings, one big fixed-ring flight, easy roses.')
def _(l: Level) -> None:
    l.start(120, 300)
    l.drop(NORMAL, 70, period=4.5)
    l.hop(60, 0.5, NORMAL, period=4.5, roses=[0.25])
    l.hop(60, 0.5, FIXED, angle=35)
    l.go(0.5, NORMAL, period=4.5, roses=[0.25])
    l.hop(60, 0.5, GOAL)
