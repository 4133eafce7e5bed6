"""Chapter 2: timers, stealth rings, half gears, conveyors and gears."""

from .builder import Level
from .kinds import NORMAL, FIXED, JUMP, PAD, GOAL, TIMER, STEALTH, HALF, CONVEY, GEAR
from .levels import level


@level(13, 'Timers: a ring too fast to time; the first tap slows it right down, the second launches.')
def _(l: Level) -> None:
    l.start(130, 420)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.5, TIMER)
    l.timer_hop(20, 60, 0.55, NORMAL, period=4, roses=[0.3])
    l.hop(60, 0.5, GOAL)


@level(14, 'Timers in a row, with roses that only the slowed ring lets you aim at.')
def _(l: Level) -> None:
    l.start(120, 480)
    l.drop(TIMER, 70)
    l.timer_hop(40, 80, 0.6, TIMER, roses=[0.3])
    l.timer_hop(0, 40, 0.6, TIMER, roses=[(0.3, 0, 6)])
    l.timer_hop(60, 100, 0.55, NORMAL, period=3.6, roses=[0.28])
    l.hop(60, 0.5, GOAL)


@level(15, 'Stealth rings: the character all but vanishes while it rides one; count the turn.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=4)
    l.hop(70, 0.5, STEALTH, roses=[0.25])
    l.hop(60, 0.5, NORMAL, period=4)
    l.hop(70, 0.5, GOAL, roses=[0.25])


@level(16, 'Stealth rings with timers and a jump ring: slow the blind ride down before you leave it.')
def _(l: Level) -> None:
    l.start(110, 300)
    l.drop(NORMAL, 70, period=2.0)
    l.hop(80, 0.5, STEALTH)
    l.hop(60, 0.5, TIMER, roses=[0.25])
    l.timer_hop(0, 40, 0.5, JUMP, period=2.0)
    l.hop(35, 0.5, STEALTH, roses=[0.25])
    l.hop(80, 0.55, NORMAL, period=2.0, roses=[0.3])
    l.hop(60, 0.5, GOAL)


@level(17, 'Half gears: land on the smooth half; the toothed half kills. Wait for it to turn, then a jump to the goal.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.5, HALF, period=8)
    l.hop(60, 0.5, JUMP, period=3.5, roses=[0.25])
    l.hop(60, 0.4, GOAL)


@level(18, 'Half gears turning at their own pace between fixed rings, and a long jump to the goal.')
def _(l: Level) -> None:
    l.start(110, 260)
    l.drop(NORMAL, 70, period=1.5)
    l.hop(60, 0.5, HALF, period=6)
    l.hop(60, 0.45, FIXED, angle=30, turns=1, roses=[0.25])
    l.go(0.4, HALF, period=6, roses=[0.2])
    l.hop(80, 0.55, JUMP, period=3.5)
    l.hop(60, 0.4, GOAL, roses=[0.2])


@level(19, 'Conveyors: land on the belt and it walks the character off its end.')
def _(l: Level) -> None:
    l.start(130, 460)
    l.drop(CONVEY, 60)
    l.ride_off(0.7, NORMAL, period=4, roses=[0.35])
    l.hop(80, 0.5, CONVEY, left=True)
    l.ride_off(0.6, NORMAL, period=4, roses=[0.3])
    l.hop(60, 0.5, GOAL)


@level(20, 'Conveyors and rings: ride the belt off, or tap to jump off it early.')
def _(l: Level) -> None:
    l.start(110, 520)
    l.drop(NORMAL, 70, period=2.6)
    l.hop(70, 0.55, CONVEY)
    l.ride_off(0.6, JUMP, period=2.6, roses=[0.3])
    l.hop(30, 0.45, NORMAL, period=2.6, roses=[0.25])
    l.hop(80, 0.5, CONVEY, dy=-14, roses=[0.25])
    l.ride_off(0.6, TIMER, roses=[0.3])
    l.timer_hop(40, 80, 0.55, NORMAL, period=2.6)
    l.hop(60, 0.5, GOAL)


@level(21, 'Gears: deadly to touch. They sit beside the line you must fly.')
def _(l: Level) -> None:
    l.start(120, 420)
    l.drop(NORMAL, 70, period=1.5)
    l.hop(60, 0.55, NORMAL, period=1.5, roses=[0.28])
    l.hazard(GEAR, 0.2, 0, 66)
    l.hop(60, 0.55, NORMAL, period=1.5)
    l.hazard(GEAR, 0.22, 0, 64)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(22, 'Gears and half gears, one of the gears nearly invisible.')
def _(l: Level) -> None:
    l.start(110, 460)
    l.drop(NORMAL, 70, period=2.45)
    l.hop(60, 0.5, HALF, period=6)
    l.hazard(GEAR, 0.2, 0, 66)
    l.hop(70, 0.55, NORMAL, period=2.45, roses=[0.28])
    l.hazard(GEAR, 0.22, 0, 64, istl=True)
    l.hop(50, 0.5, TIMER)
    l.timer_hop(30, 70, 0.55, HALF, period=6, roses=[0.3])
    l.hazard(GEAR, 0.3, 0, 64)
    l.hop(60, 0.5, GOAL)


@level(23, 'The chapter test: a blind ride, a belt, half gears and gears on a tight line.')
def _(l: Level) -> None:
    l.start(90, 520)
    l.drop(CONVEY, 60)
    l.ride_off(0.55, STEALTH, roses=[0.3])
    l.hop(70, 0.5, HALF, period=4)
    l.hazard(GEAR, 0.22, 0, 62)
    l.hop(80, 0.5, TIMER, roses=[0.25])
    l.timer_hop(10, 50, 0.45, JUMP, period=2.0)
    l.hop(30, 0.45, STEALTH, roses=[0.25])
    l.hop(100, 0.55, NORMAL, period=2.0)
    l.hazard(GEAR, 0.2, 0, 60, istl=True)
    l.hop(60, 0.5, GOAL, roses=[0.25])
    l.lower(48)  # clear of the HUD along the top


@level(24, 'A breather: two timers, a belt and one jump to the goal, roses in easy reach.')
def _(l: Level) -> None:
    l.start(120, 420)
    l.drop(TIMER, 70)
    l.timer_hop(40, 80, 0.55, CONVEY, roses=[0.28])
    l.ride_off(0.55, TIMER, roses=[0.28])
    l.timer_hop(40, 80, 0.55, JUMP, period=3.0)
    l.hop(20, 0.8, GOAL)
