"""The level rules' geometry in plain numbers: flight, bearings, rebounds, half-gear sides."""

import math
from typing import Optional

from .kinds import CONVEY, FIXED, HALF, JUMP, NORMAL, PAD, RANDOM, STEALTH, TIMER, TNT

G = 980.0
TICK = 0.01            # seconds per motion step
T_STEP = 0.0075        # flight-time growth per motion step
SLOW, MEDIUM, LOW, FAST = 250.0, 720.0, 450.0, 1000.0
CONVEY_DROP = 150.0


def floatmod(a: float) -> float:
    return a - 360.0 * math.trunc(math.trunc(a) / 360)


def speed_for_type(kind: int, current: float) -> float:
    if kind in (NORMAL, TIMER, HALF, STEALTH, CONVEY):
        return SLOW
    if kind in (FIXED, RANDOM, PAD):
        return FAST
    if kind == JUMP:
        return MEDIUM
    if kind == TNT:
        return LOW
    return current


def speed_for_direction(d: float) -> float:
    if 150 <= d <= 210:
        return LOW
    if 120 <= d <= 240:
        return MEDIUM
    return FAST


def flight_pos(x0: float, y0: float, angle: float, v: float, t: float) -> Optional[tuple[float, float]]:
    """Position on the parabola at flight-time parameter t (0.75 per second)."""
    if not (0 <= angle < 360):
        return None
    r = math.radians(90 - angle)
    return (x0 + v * t * math.cos(r), y0 + v * t * math.sin(r) - G * t * t / 2)


def bearing(dx: float, dy: float, overrides: bool = True) -> float:
    """Degrees clockwise from up of the vector (dx, dy)."""
    if overrides:
        if dx == 0 and dy > 0:
            return 0.0
        if dx == 0 and dy < 0:
            return 180.0
        if dx > 0 and dy == 0:
            return 90.0
        if dx < 0 and dy == 0:
            return 270.0
    if dy == 0:
        b = 90.0 if dx > 0 else (270.0 if dx < 0 else 0.0)
    else:
        b = math.degrees(math.atan(dx / dy))
    if dy < 0 and dx != 0:
        b += 180
    if b < 0:
        b += 360
    return b


def heading(ox: float, oy: float, x: float, y: float) -> float:
    """The character's rotation while flying from (ox, oy) to (x, y): it faces its motion."""
    c, d = ox - x, oy - y
    if c == 0 and d > 0:
        h = 0.0
    elif c == 0 and d < 0:
        h = 180.0
    elif c > 0 and d == 0:
        h = 90.0
    elif c < 0 and d == 0:
        h = 270.0
    elif d == 0:
        h = 0.0
    else:
        h = math.degrees(math.atan(c / d))
        if d < 0 and c != 0:
            h += 180
    if h < 0:
        h += 360
    return floatmod(h + 180)


def rebound(px: float, py: float, qx: float, qy: float, x: float, current: float) -> float:
    """New launch angle after meeting a pad at P with the character at Q flying in direction x."""
    if (px, py) == (qx, qy) or not (0 <= x < 360):
        return current
    a = bearing(qx - px, qy - py)
    fm = floatmod
    if px <= qx and py < qy:
        if x < 90 or x >= 270:
            return fm(540 - x + 2 * a)
        if x < 180:
            return fm(2 * a + 180 - x)
        if a + 180 > x:
            return fm(2 * a + 180 - x)
        if a + 180 < x:
            return fm(540 - x + 2 * a)
        return x - 180
    if px < qx and py >= qy:
        if x < 90:
            return fm(2 * a - x - 180)
        if x < 270:
            return fm(180 - x + 2 * a)
        if a + 180 != x:
            return fm(180 - x + 2 * a)
        return x - 180
    if px >= qx and py > qy:
        if x < 90:
            if a - 180 != x:
                return fm(2 * a - x - 180)
            return x + 180
        if x < 270:
            return fm(3 * x - 2 * a + 180)
        return fm(180 - x + 2 * a)
    if px > qx and py <= qy:
        if x < 90 or x >= 270:
            return fm(2 * a - x - 180)
        if x < 180:
            if a - 180 > x:
                return fm(900 - 2 * a - x)
            if a - 180 < x:
                return fm(2 * a - x - 180)
            return x + 180
        return fm(2 * a - x - 180)
    return current


def halfgear_safe(gx: float, gy: float, qx: float, qy: float, x: float) -> bool:
    a = bearing(qx - gx, qy - gy, overrides=False)
    x = floatmod(x) if x >= 0 else floatmod(x + 360)
    if 0 <= x < 180:
        return x < a < x + 180
    return (x < a < 360) or (0 < a < floatmod(x + 180))
