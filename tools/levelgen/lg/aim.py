"""Plays a description's route in the flight model and measures each tap's timing window, so
the generator can warn about a level before the real checker has run it."""

import copy
import math
from typing import Optional

from .builder import Level
from .kinds import ROSE
from .route import Tap, Wait
from .sim import World, DT

MAX_FRAMES = 60 * 90

# A tap the route made: its frame, and the span in ms of tap frames that end the same way (None
# for a timer's starting tap).
TapWindow = tuple[int, Optional[float]]


def _due(w: World, angle: float) -> bool:
    """True when the rider has come round to `angle` this frame."""
    most = w.ride_step * 2          # a frame moves the rider by one or two steps
    if w.ride_sign > 0:
        d = (angle - w.rot) % 360
    else:
        d = (w.rot - angle) % 360
    return d <= most + 1e-6 or d >= 360 - 1e-6


def _next_stop(w: World) -> Optional[int]:
    """Runs without tapping to the next decision or the end; returns the object index or None."""
    n0 = len(w.landings)
    for _ in range(MAX_FRAMES):
        if w.mode in ('won', 'dead'):
            return None
        if w.decision and len(w.landings) > n0:
            return w.landings[-1][1]
        w.step()
    return None


def play(level: Level, seed: int = 1,
         partial: bool = False) -> tuple[World, list[TapWindow], str]:
    """Plays the route. Returns (world, [(tap frame, window ms or None)], failure text)."""
    w = World([copy.copy(o) for o in level.objs], level.map_w, level.map_h, seed, level.stage)
    for o, src in zip(w.objs, level.objs):
        o.idx = src.idx if src.idx >= 0 else o.idx
    taps: list[TapWindow] = []
    first = _next_stop(w)
    if first is None:
        return w, taps, f'never reaches a first ring ({w.mode} {w.cause})'
    for step_no, step in enumerate(level.route):
        if isinstance(step, Wait):
            nxt = _next_stop(w)
            if nxt is None and w.mode != 'won':
                return w, taps, f'step {step_no + 1} (wait): {w.mode} {w.cause}'
            continue
        if isinstance(step, Tap):
            angles, turns = [step.angle], step.turns
        else:
            angles, turns = [step.start, step.angle], 0
        for j, a in enumerate(angles):
            guard = 0
            for _ in range(turns):           # let the rider pass the angle this many times
                while not (w.decision and _due(w, a)):
                    w.step()
                for _ in range(12):
                    w.step()
            while not (w.decision and _due(w, a)):
                w.step()
                guard += 1
                if w.mode in ('won', 'dead') or guard > 60 * 40:
                    return w, taps, f'step {step_no + 1}: never faces {a} ({w.mode} {w.cause})'
            before = copy.deepcopy(w)
            w.step(tap=True)
            if j == len(angles) - 1:
                after = copy.deepcopy(w)
                target = _next_stop(after)
                win = _window(before, target, after.roses, after.mode)
                taps.append((w.frame - 1, win))
                nxt = _next_stop(w)
                if nxt is None and w.mode != 'won':
                    return w, taps, f'step {step_no + 1}: tap at {a} -> {w.mode} {w.cause}'
            else:
                taps.append((w.frame - 1, None))
    if partial:
        return w, taps, ''
    if w.mode != 'won':
        w2 = copy.deepcopy(w)
        for _ in range(600):
            if w2.mode in ('won', 'dead'):
                break
            w2.step()
        w = w2
    if w.mode != 'won':
        return w, taps, f'route ends without reaching the goal ({w.mode} {w.cause})'
    if w.roses < w.roses_total:
        left = ' '.join(f'({o.x:.0f},{o.y:.0f})' for o in w.objs if o.kind == ROSE and not o.gone)
        return w, taps, f'won with only {w.roses}/{w.roses_total} roses, missed {left}'
    return w, taps, ''


def _same(w0: World, shift: int, target: Optional[int], roses: int, mode: str) -> bool:
    w = copy.deepcopy(w0)
    for _ in range(shift):
        w.step()
        if not w.decision:
            return False
    if not w.decision:
        return False
    w.step(tap=True)
    got = _next_stop(w)
    if mode == 'won' or target is None:
        return w.mode == mode and w.roses >= roses
    return got == target and w.roses >= roses


def _window(before: World, target: Optional[int], roses: int, mode: str) -> float:
    """Span in ms of tap frames around the planned one that end at the same place."""
    lo = 0
    while lo < 40 and _same_back(before, lo + 1, target, roses, mode):
        lo += 1
    hi = 0
    while hi < 40 and _same(before, hi + 1, target, roses, mode):
        hi += 1
    return (lo + hi + 1) * DT * 1000


def _same_back(before: World, back: int, target: Optional[int], roses: int, mode: str) -> bool:
    """Tapping `back` frames earlier: rebuilt from the stored start state of the ride."""
    # Going back in time needs the state `back` frames earlier; we rewind by replaying the
    # ride backwards in angle: equivalent to a ride state whose rotation is earlier.
    w = copy.deepcopy(before)
    if not w.decision:
        return False
    step = w.ride_step * DT / 0.01 * back
    if w.mode != 'ride':
        return False
    w.rot = (w.rot - step * w.ride_sign) % 360
    r = math.radians(90 - w.rot)
    w.px = w.ride_cx + w.ride_r * math.cos(r)
    w.py = w.ride_cy + w.ride_r * math.sin(r)
    w.t -= back * DT
    w.frame -= back
    w.step(tap=True)
    got = _next_stop(w)
    if mode == 'won' or target is None:
        return w.mode == mode and w.roses >= roses
    return got == target and w.roses >= roses
