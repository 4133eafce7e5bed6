"""Chapter 3: TNT, black holes with their exits, throwing windows, man and dog windows."""

from .builder import Level
from .kinds import (NORMAL, FIXED, JUMP, PAD, GOAL, TIMER, STEALTH, HALF, CONVEY, GEAR, TNT, HOLE,
                    FLOWER, ICEBOX, BOTTLE, SOCCER, TOY, BALLOON, MAN, DOG)
from .levels import level


@level(25, 'TNT: it starts blinking when you land and blows four seconds later; leave in time.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.5, TNT, period=4)
    l.hop(60, 0.55, NORMAL, period=4, roses=[0.28])
    l.hop(60, 0.5, TNT, period=4)
    l.hop(70, 0.5, GOAL, roses=[0.25])


@level(26, 'TNT as a launcher: stay on, and the blast throws the character up to where no ring reaches.')
def _(l: Level) -> None:
    l.start(130, 300)
    l.drop(NORMAL, 70, period=4)
    l.hop(80, 0.5, TNT, period=8)
    l.wait_blast(0.22, NORMAL, period=4, blast=30, roses=[0.15])
    l.hop(60, 0.5, TNT, period=8)
    l.wait_blast(0.22, NORMAL, period=4, blast=40, roses=[0.15])
    l.hop(60, 0.5, GOAL)


@level(27, 'Black holes: one swallows the character and drops it out of its exit, far away.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.5, HOLE, roses=[0.25])
    l.exit_at(700, 470)
    l.go(0.4, NORMAL, period=4)
    l.hop(60, 0.55, JUMP, period=3.5, roses=[0.28])
    l.hop(60, 0.4, GOAL)


@level(28, 'Black holes and TNT: a chain of swallows, blasts and falls across the map.')
def _(l: Level) -> None:
    l.start(120, 500)
    l.drop(NORMAL, 70, period=1.6)
    l.hop(70, 0.55, HOLE, roses=[0.28])
    l.exit_at(520, 200)
    l.go(0.35, TNT, period=8)
    l.wait_blast(0.5, NORMAL, period=1.6, blast=45, roses=[0.25])
    l.hop(60, 0.5, HOLE)
    l.exit_at(1000, 520)
    l.go(0.45, NORMAL, period=1.6, roses=[0.3])
    l.hop(40, 0.5, JUMP, period=3.0)
    l.hop(80, 0.35, GOAL)
    l.lower(12)  # clear of the HUD along the top


@level(29, 'Throwing windows: a flower pot drops every few seconds; cross under it between throws.')
def _(l: Level) -> None:
    l.start(130, 400)
    l.drop(NORMAL, 70, period=2.2)
    l.hop(60, 0.6, NORMAL, period=2.2, roses=[0.3])
    l.window_between(FLOWER, 560)
    l.hop(60, 0.6, JUMP, period=3.5, turns=1)
    l.window_between(FLOWER, 560)
    l.hop(60, 0.4, GOAL, roses=[0.2])
    l.lower(32)  # clear of the HUD along the top


@level(30, 'Iceboxes and bottles from the windows, onto the line between the rings.')
def _(l: Level) -> None:
    l.start(120, 560)
    l.drop(NORMAL, 70, period=4.4)
    l.hop(70, 0.85, NORMAL, period=4.4, roses=[0.42])
    l.window_between(ICEBOX, 575)
    l.hop(60, 0.85, JUMP, period=4.4)
    l.window_between(BOTTLE, 575)
    l.hop(30, 0.45, NORMAL, period=4.4, roses=[0.22])
    l.hop(70, 0.85, JUMP, period=3.5)
    l.window_between(ICEBOX, 575)
    l.hop(60, 0.4, GOAL, roses=[0.2])
    l.lower(48)  # clear of the HUD along the top


@level(31, 'Windows with a man inside: touching one in flight is the end. Fly past them.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=4)
    l.hop(60, 0.55, NORMAL, period=4, roses=[0.28])
    l.hazard(MAN, 0.28, 0, 70)
    l.hop(60, 0.55, JUMP, period=3.5)
    l.hazard(MAN, 0.3, 0, -75)
    l.hop(60, 0.4, GOAL, roses=[0.2])


@level(32, 'Windows with a dog: they bite just the same; a facade of them with a narrow way through.')
def _(l: Level) -> None:
    l.start(120, 470)
    l.drop(NORMAL, 70, period=5.6)
    l.hop(60, 0.55, NORMAL, period=5.6, roses=[0.28])
    l.hazard(DOG, 0.28, 0, 70)
    l.hop(100, 0.7, NORMAL, period=5.6)
    l.hazard(MAN, 0.3, 0, 80)
    l.hop(40, 0.55, JUMP, period=5.6, roses=[0.28])
    l.hop(40, 0.6, NORMAL, period=5.6)
    l.hazard(DOG, 0.3, 0, 75)
    l.hop(60, 0.5, GOAL, roses=[0.25])


@level(33, 'Footballs, toys and balloons: a balloon rises instead of falling.')
def _(l: Level) -> None:
    l.start(120, 460)
    l.drop(NORMAL, 70, period=1.5)
    l.hop(60, 0.6, NORMAL, period=1.5, roses=[0.3])
    l.window_between(SOCCER, 560)
    l.hop(60, 0.6, TNT, period=3.6)
    l.window_between(BALLOON, 60)
    l.hop(60, 0.6, JUMP, period=4.0, roses=[0.3])
    l.window_between(TOY, 560)
    l.hop(60, 0.4, GOAL)
    l.lower(32)  # clear of the HUD along the top


@level(34, 'Black holes under a street of windows: swallowed, dropped, and past the windows.')
def _(l: Level) -> None:
    l.start(120, 520)
    l.drop(NORMAL, 70, period=3.6)
    l.hop(70, 0.55, HOLE, roses=[0.28])
    l.hazard(MAN, 0.25, 0, 72)
    l.exit_at(560, 300)
    l.go(0.35, NORMAL, period=3.6)
    l.hop(60, 0.6, NORMAL, period=3.6, turns=1, roses=[0.3])
    l.hazard(DOG, 0.3, 0, -72)
    l.window_between(BOTTLE, 560)
    l.hop(60, 0.55, HOLE)
    l.exit_at(1050, 500)
    l.go(0.4, NORMAL, period=3.6, roses=[0.2])
    l.hop(60, 0.5, GOAL)
    l.lower(33)  # clear of the HUD along the top


@level(35, 'The chapter test: blasts, swallows, throws and windows, with roses on the edges.')
def _(l: Level) -> None:
    l.start(100, 280)
    l.drop(NORMAL, 70, period=2.2)
    l.hop(80, 0.5, TNT, period=8)
    l.wait_blast(0.45, JUMP, period=2.2, blast=35, roses=[0.22])
    l.hop(40, 0.5, NORMAL, period=2.2, roses=[0.25])
    l.hazard(MAN, 0.25, 0, 70)
    l.hop(70, 0.55, HOLE)
    l.exit_at(760, 540)
    l.go(0.45, NORMAL, period=2.2, roses=[0.3])
    l.hop(60, 0.6, NORMAL, period=2.2)
    l.window_between(FLOWER, 560)
    l.hazard(DOG, 0.3, 0, -70)
    l.hop(80, 0.6, NORMAL, period=2.2, roses=[0.3])
    l.hop(60, 0.5, GOAL)
    l.lower(33)  # clear of the HUD along the top


@level(36, 'A breather: one TNT ride, one black hole, a jump to the elder waiting at the end.')
def _(l: Level) -> None:
    l.start(130, 430)
    l.drop(NORMAL, 70, period=1.5)
    l.hop(60, 0.5, HOLE, roses=[0.25])
    l.exit_at(600, 480)
    l.go(0.4, TNT, period=8)
    l.wait_blast(0.45, NORMAL, period=1.5, blast=40, roses=[0.22])
    l.hop(60, 0.5, JUMP, period=2.6)
    l.hop(85, 0.35, GOAL)
    l.lower(10)  # clear of the HUD along the top
