"""Chapter 4: traps, bats, moving pads and gears, random rings and the hardest combinations."""

from .builder import Level
from .kinds import (NORMAL, FIXED, RANDOM, JUMP, PAD, GOAL, TIMER, STEALTH, HALF, CONVEY, GEAR, TNT,
                    HOLE, FLOWER, BOTTLE, TOY, BALLOON, MAN, DOG, AIRTRAP, SPIKED, BAT)
from .levels import level


@level(37, 'Falling traps: flying into the marked air makes the trap above drop; it falls ahead of you.')
def _(l: Level) -> None:
    l.start(130, 400)
    l.drop(NORMAL, 70, period=6.0)
    l.hop(60, 0.85, NORMAL, period=6.0, roses=[0.42])
    l.trap_between(AIRTRAP, 150)
    l.hop(60, 0.85, NORMAL, period=6.0)
    l.trap_between(AIRTRAP, 150)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(38, 'Spiked traps: the same drop, heavier; two of them over one long flight.')
def _(l: Level) -> None:
    l.start(120, 380)
    l.drop(NORMAL, 70, period=4.8)
    l.hop(60, 0.6, JUMP, period=4.8, roses=[0.3])
    l.hop(50, 0.9, NORMAL, period=4.8, roses=[0.45])
    l.trap_between(SPIKED, 150)
    l.hop(70, 0.85, NORMAL, period=4.8)
    l.trap_between(SPIKED, 150)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(39, 'Bats: crossing their air sends them flying left along their line; be above it by then.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=5.5)
    l.hop(60, 0.6, NORMAL, period=5.5, roses=[0.3])
    l.trap_between(BAT, 45, bat_dx=450)
    l.hop(40, 0.6, JUMP, period=6.5)
    l.hop(40, 0.55, NORMAL, period=5.5, roses=[0.3])
    l.trap_between(BAT, 45, bat_dx=450)
    l.hop(60, 0.5, GOAL)


@level(40, 'Moving pads: a pad slides back and forth; launch so you meet it where it will be.')
def _(l: Level) -> None:
    l.start(130, 500)
    l.drop(NORMAL, 70, period=4)
    l.hop(150, 0.3, PAD, dx=-8, mx=60, mt=2.0, _moving=True)
    l.go(0.25, NORMAL, period=4, roses=[0.12])
    l.hop(150, 0.3, PAD, dx=-8, my=40, mt=1.5, _moving=True)
    l.go(0.25, NORMAL, period=4, roses=[0.12])
    l.hop(70, 0.5, GOAL)
    l.lower(22)  # clear of the HUD along the top


@level(41, 'Moving gears: a gear sweeps across the gap; go when it has passed.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=1.7)
    l.hop(60, 0.6, NORMAL, period=1.7, roses=[0.3])
    l.moving(GEAR, 0.3, 0, 80, 0, 88, 2.0)
    l.hop(60, 0.6, NORMAL, period=1.7)
    l.moving(GEAR, 0.3, 80, 40, 120, 0, 1.8)
    l.hop(60, 0.5, GOAL, roses=[0.25])
    l.lower(5)  # clear of the HUD along the top


@level(42, 'A random ring: it throws the character any way at all. It waits under the route as a last chance.')
def _(l: Level) -> None:
    l.start(120, 460)
    l.drop(NORMAL, 70, period=5.8)
    l.hop(60, 0.85, NORMAL, period=5.8, roses=[0.42])
    l.hazard(RANDOM, 0.6, 50, -160)
    l.trap_between(AIRTRAP, 150)
    l.hop(40, 0.6, JUMP, period=5.8)
    l.hop(50, 0.9, NORMAL, period=5.8, roses=[0.45])
    l.hazard(RANDOM, 0.9, 0, -170)
    l.hop(60, 0.5, GOAL)


@level(43, 'Traps, bats and a moving gear on one street.')
def _(l: Level) -> None:
    l.start(120, 480)
    l.drop(NORMAL, 70, period=4.5)
    l.hop(60, 0.85, NORMAL, period=3.6, roses=[0.42])
    l.trap_between(SPIKED, 150)
    l.hop(40, 0.6, JUMP, period=4.5)
    l.hop(45, 0.9, NORMAL, period=3.6, roses=[0.45])
    l.trap_between(BAT, 45)
    l.hop(70, 0.85, NORMAL, period=3.6)
    l.moving(GEAR, 0.42, 0, 80, 0, 116, 2.0)
    l.hop(60, 0.5, GOAL, roses=[0.25])
    l.lower(40)  # clear of the HUD along the top


@level(44, 'Moving pads with TNT and a black hole: bounce, blast, swallow.')
def _(l: Level) -> None:
    l.start(120, 520)
    l.drop(NORMAL, 70, period=3.6)
    l.hop(150, 0.3, PAD, dx=-8, mx=50, mt=2.0, _moving=True)
    l.go(0.25, TNT, period=5, roses=[0.12])
    l.wait_blast(0.45, NORMAL, period=3.6, blast=60)
    l.hop(60, 0.6, HOLE, roses=[0.3])
    l.exit_at(1200, 520)
    l.go(0.4, NORMAL, period=3.6, roses=[0.2])
    l.hop(60, 0.5, GOAL)
    l.lower(14)  # clear of the HUD along the top


@level(45, 'Nearly everything at once: timers, half gears, traps, bats and windows.')
def _(l: Level) -> None:
    l.start(100, 470)
    l.drop(TIMER, 70)
    l.timer_hop(40, 80, 0.6, HALF, period=8, roses=[0.3])
    l.trap_between(AIRTRAP, 150)
    l.hop(60, 0.6, NORMAL, period=3.2)
    l.hazard(MAN, 0.3, 0, 75)
    l.hop(40, 0.6, JUMP, period=4.5, roses=[0.3])
    l.hop(45, 0.55, STEALTH, roses=[0.28])
    l.trap_between(BAT, 45)
    l.hop(70, 0.8, NORMAL, period=3.2)
    l.moving(GEAR, 0.4, 0, 80, 0, 58, 1.8)
    l.hop(60, 0.5, GOAL, roses=[0.25])
    l.lower(45)  # clear of the HUD along the top


@level(46, 'The last stretch: a belt, fixed rings and spiked traps, higher up.')
def _(l: Level) -> None:
    l.start(110, 300)
    l.drop(CONVEY, 60)
    l.ride_off(0.6, NORMAL, period=2.4, roses=[0.3])
    l.hop(70, 0.5, FIXED, angle=40)
    l.go(0.45, NORMAL, period=2.4, roses=[0.25])
    l.trap_between(SPIKED, 150)
    l.hop(60, 0.85, NORMAL, period=2.4, left=True)
    l.trap_between(SPIKED, 150)
    l.hop(80, 0.6, TNT, period=5, roses=[0.3])
    l.wait_blast(0.45, NORMAL, period=2.4, blast=50)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(47, 'The hardest: every hazard on a long line, quick rings, roses at the edges.')
def _(l: Level) -> None:
    l.start(100, 400)
    l.drop(NORMAL, 70, period=3.0)
    l.hop(60, 0.85, NORMAL, period=4, roses=[0.42])
    l.trap_between(SPIKED, 150)
    l.hop(150, 0.3, PAD, dx=-8, mx=40, mt=1.6, _moving=True)
    l.go(0.25, JUMP, period=4, roses=[0.12])
    l.hop(40, 0.55, HALF, period=6, roses=[0.3])
    l.trap_between(BAT, 45)
    l.hop(60, 0.6, HOLE)
    l.exit_at(1050, 500)
    l.go(0.4, STEALTH)
    l.hop(70, 0.8, NORMAL, period=3.0, roses=[0.55])
    l.hazard(DOG, 0.25, 0, 75)
    l.moving(GEAR, 0.3, 0, -80, 0, -150, 1.6)
    l.hop(60, 0.5, GOAL)
    l.lower(16)  # clear of the HUD along the top


@level(48, 'The finale, gentler: a victory lap over the city to the last target.')
def _(l: Level) -> None:
    l.start(130, 260)
    l.drop(NORMAL, 70, period=2.8)
    l.hop(60, 0.5, JUMP, period=2.8, roses=[0.25])
    l.hop(40, 0.6, FIXED, angle=45, roses=[0.3])
    l.go(0.5, NORMAL, period=2.8, roses=[0.25])
    l.hop(60, 0.55, TIMER)
    l.timer_hop(30, 70, 0.6, NORMAL, period=2.8, roses=[0.3])
    l.hop(60, 0.5, GOAL)
    l.lower(57)  # clear of the HUD along the top
