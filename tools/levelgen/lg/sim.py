"""An approximate, frame-by-frame model of a level, to aim objects before the game's own code
can run them. It follows the game's rules (1/60 s frames, 0.01 s motion steps, the contact
shapes and the order of the contact tests) closely enough to place things; the proof that a
level is winnable is tools/levelcheck, which runs the game itself."""

import math
import random
from collections.abc import Sequence
from typing import Optional, TypedDict

from . import physics as P
from . import sizes
from .kinds import (BALLOON, BAT, CONVEY, DOG, EXIT, FALLING_TRAPS, FIXED, GEAR, GOAL, HALF,
                    HOLE, JUMP, MAN, NORMAL, PAD, RANDOM, ROSE, START, STEALTH, THROWERS, TIMER,
                    TNT, TRAPS, ZONE_OF)

DT = 1.0 / 60.0

# (left, bottom, width, height) in the game's coordinates.
Box = tuple[float, float, float, float]


# Objects whose picture turns (Obj.rotation): rings and what rides like them, pads, gears, holes.
TURNING = (NORMAL, FIXED, RANDOM, JUMP, TIMER, PAD, GEAR, HALF, TNT, STEALTH, HOLE)
# The seconds a turn takes for the kinds whose pace is fixed; the others take their own period.
SPIN_PERIOD = {FIXED: 1.0, RANDOM: 1.0, TIMER: 1.0, PAD: 4.5, GEAR: 3.6, STEALTH: 4.5, HOLE: 4.5}
# Objects that may go back and forth (mx, my, mt).
MOVING = (PAD, GEAR)
# Windows that end the attempt when the character flies into them.
KILLING_WINDOWS = (MAN, DOG)

# The kinds the character can touch, in the order a frame tests them (the first that touches
# in a frame decides what happens).
CONTACT_ORDER = (NORMAL, FIXED, RANDOM, JUMP, TIMER, PAD, GEAR, HALF, TNT, STEALTH, CONVEY, HOLE)


class ObjTraits(TypedDict, total=False):
    """What a level description may say about an object besides its kind, its place and its
    motion: Obj's keywords of those names, with their meaning there."""
    scale: float
    left: bool
    angle: float
    period: float
    tw: float
    th: float
    istl: bool
    note: str


class ObjOptions(ObjTraits, total=False):
    """All of Obj's keywords: the traits, and a back-and-forth motion by (mx, my) in mt s."""
    mx: float
    my: float
    mt: float


def travelled(t: float, mt: float) -> float:
    """How far along its way (0 at the start, 1 at the far end) an object going back and forth,
    `mt` seconds each way, is at game time t."""
    ph = (t % (2 * mt)) / mt
    return ph if ph <= 1 else 2 - ph


class Obj:
    __slots__ = ('kind', 'x', 'y', 'scale', 'left', 'angle', 'period', 'tw', 'th', 'mx', 'my',
                 'mt', 'istl', 'w', 'h', 'idx', 'gone', 'fall_t0', 'fall_y0', 'fall_x0',
                 'lit', 'started', 'start_t', 'note')

    def __init__(self, kind: int, x: float, y: float, scale: float = 0.45, left: bool = False,
                 angle: float = 0, period: float = 4.0, tw: float = 0.0, th: float = 0.0,
                 mx: float = 0.0, my: float = 0.0, mt: float = 0.0, istl: bool = False,
                 note: str = '') -> None:
        self.kind, self.x, self.y, self.scale = kind, float(x), float(y), scale
        self.left, self.angle, self.period = left, angle, period
        self.tw, self.th, self.mx, self.my, self.mt, self.istl = tw, th, mx, my, mt, istl
        self.w, self.h = sizes.body_size(kind)
        self.idx = -1
        self.gone = False
        self.fall_t0: Optional[float] = None    # when a trap or bat started falling
        self.fall_y0 = self.fall_x0 = 0.0
        self.lit = False
        self.started = False
        self.start_t = 0.0
        self.note = note

    @property
    def radius(self) -> float:
        return self.w / 2 * abs(self.scale)

    def pos(self, t: float) -> tuple[float, float]:
        """Centre at game time t (moving pads and gears go back and forth)."""
        if self.kind in MOVING and (self.mx or self.my) and self.mt > 0:
            f = travelled(t, self.mt)
            return (self.x + self.mx * f, self.y + self.my * f)
        if self.fall_t0 is not None:
            dt = t - self.fall_t0
            if self.kind in FALLING_TRAPS:
                dur = (self.fall_y0 + 10) / 600
                f = min(1.0, dt / dur)
                return (self.x, self.fall_y0 + (-10 - self.fall_y0) * f)
            if self.kind == BAT:
                dur = (self.fall_x0 + 10) / 600 * 2
                f = min(1.0, dt / dur)
                return (self.fall_x0 + (-10 - self.fall_x0) * f, self.y)
        return (self.x, self.y)

    def rotation(self, t: float) -> float:
        per = SPIN_PERIOD.get(self.kind, self.period)
        if self.kind == TIMER and self.started:
            return 360 * ((self.start_t % 1.0) + (t - self.start_t) / 18.0)
        if self.kind == ROSE:
            return float(self.angle)
        if self.kind in TURNING and per:
            sign = -1 if (self.kind == NORMAL and self.left) else 1
            return sign * 360 * t / per
        return 0.0

    def box(self, t: float, w: Optional[float] = None, h: Optional[float] = None,
            rot: float = 0.0) -> Box:
        x, y = self.pos(t)
        w = (self.w if w is None else w) * abs(self.scale)
        h = (self.h if h is None else h) * abs(self.scale)
        if rot:
            r = math.radians(rot)
            c, s = abs(math.cos(r)), abs(math.sin(r))
            w, h = w * c + h * s, w * s + h * c
        return (x - w / 2, y - h / 2, w, h)


def circle_box(cx: float, cy: float, r: float, box: Sequence[float]) -> bool:
    x, y, w, h = box
    nx = min(max(cx, x), x + w)
    ny = min(max(cy, y), y + h)
    return (cx - nx) ** 2 + (cy - ny) ** 2 <= r * r


class World:
    """One attempt at a level. step(tap) advances one 1/60 s frame."""

    # Set on entering a black hole: (x, y) drawn in from, the hole's centre, the time, the span.
    hole_from: tuple[float, float, float, float, float, float]

    def __init__(self, objs: list[Obj], map_w: int, map_h: int, seed: int = 1,
                 stage: int = 2) -> None:
        self.objs = objs
        for i, o in enumerate(objs):
            o.idx = i
        self.map_w, self.map_h = map_w, map_h
        self.rng = random.Random(seed)
        self.stage = stage
        st = next((o for o in objs if o.kind == START), None)
        if st is None:
            raise ValueError(f'level {stage}: no start window to play from (start() places it)')
        self.ps = st.scale
        self.ch = sizes.stand_height()
        self.px, self.py = st.x, st.y - 23.5
        self.rot = 0.0
        self.t = 0.0
        self.frame = 0
        self.mode = 'start'          # start, ride, fly, fall, hole, convey, won, dead
        self.cause = ''
        self.flying = True
        self.framestep = True
        self.on: Optional[Obj] = None   # object ridden
        self.on_timer = False
        self.ride_step = 0.0
        self.ride_r = 0.0
        self.ride_sign = 1
        self.ride_cx = self.ride_cy = 0.0   # centre of the object ridden, from the landing
        self.v = P.SLOW
        self.angle = 0.0
        self.ox, self.oy = self.px, self.py
        self.ft = 0.0
        self.events: list[tuple[float, str, tuple[object, ...]]] = []   # (time, method, args)
        self.acc = 0.0               # motion step clock
        self.watch: Optional[float] = None   # target angle of a fixed/random launch
        self.roses_total = sum(1 for o in objs if o.kind == ROSE)
        self.roses = 0
        self.landings: list[tuple[int, int]] = []   # (frame, object index)
        # Thrown objects: (x, y0, t0, kind, scale).
        self.throws: list[tuple[float, float, float, int, float]] = []
        # Each zone kind: its zones in level order, and the traps they set off (the k-th zone
        # of a kind sets off the k-th trap of its kind).
        self.zones: dict[int, list[list[float]]] = {zone: [] for zone in ZONE_OF.values()}
        for o in objs:
            if o.kind in self.zones:
                self.zones[o.kind].append([o.x - o.tw / 2, o.y - o.th / 2, o.tw, o.th])
        self.traps = {zone: [o for o in objs if o.kind == trap] for trap, zone in ZONE_OF.items()}
        self.exits = [o for o in objs if o.kind == EXIT]
        self.holes = [o for o in objs if o.kind == HOLE]
        self.at(1.2 + 1.5, '_free_fall')

    # --- timing helpers ---
    # Events name a method and its arguments (no closures), so a copied world stays whole.
    def at(self, when: float, name: str, *args: object) -> None:
        self.events.append((when, name, args))

    def later(self, d: float, name: str, *args: object) -> None:
        self.at(self.t + d, name, *args)

    def r_char(self, f: float) -> float:
        return self.ch / 2 * self.ps * f

    # --- motions ---
    def _free_fall(self) -> None:
        self.mode = 'fall'
        self.rot = 180.0
        self.ox, self.oy = self.px, self.py
        self.ft = 0.0

    def _launch(self) -> None:
        self.mode = 'fly'
        self.ft = 0.0

    def tap(self) -> bool:
        if self.mode in ('won', 'dead'):
            return False
        if not self.flying and not self.on_timer:
            self.flying = True
            self.framestep = False
            ang = P.floatmod(self.rot)
            if self.mode == 'convey' and self.rot == 0:
                ang = 30.0 if self.ride_sign > 0 else 330.0
            self.angle = ang
            self.ox, self.oy = self.px, self.py
            self.ft = 0.0
            self.mode = 'wait'
            self.on = None
            self.later(0.06, '_launch')
            self.later(0.16, '_framestep_on')
            return True
        if self.on_timer:
            o = self._ridden()
            self.on_timer = False
            o.started = True
            o.start_t = self.t
            self.ride_step = 0.2
            self.later(3.0, '_timer_reset', o)
            return True
        return False

    def _ridden(self) -> Obj:
        """The object ridden, in the states that always have one (on a timer, on a conveyor)."""
        if self.on is None:
            raise RuntimeError(f'level {self.stage}: the flight model lost the object ridden '
                               f'({self.mode} at frame {self.frame})')
        return self.on

    def _timer_reset(self, o: Obj) -> None:
        o.started = False
        if self.on is o and self.mode == 'ride':
            self.ride_step = 3.6
            self.on_timer = True

    def _watch(self, d: float) -> None:
        self.watch = d

    def _framestep_on(self) -> None:
        if self.mode not in ('won', 'dead'):
            self.framestep = True

    def _stop(self) -> None:
        self.framestep = False
        self.watch = None
        self.on_timer = False

    def _ride(self, o: Obj, period: float) -> None:
        self.mode = 'ride'
        self.on = o
        self.ride_r = o.radius + self.ch / 2 * self.ps * 0.45
        self.ride_step = 360.0 / (period / 0.01)
        self.ride_sign = -1 if o.scale < 0 or (o.kind == NORMAL and o.left) else 1
        self.landings.append((self.frame, o.idx))

    def _stick(self, o: Obj) -> None:
        cx, cy = o.pos(self.t)
        self.rot = P.bearing(self.px - cx, self.py - cy)
        self.ride_cx, self.ride_cy = cx, cy

    def _motion_step(self) -> None:
        m = self.mode
        if m == 'ride':
            if self.ride_sign > 0:
                self.rot = P.floatmod(self.rot + self.ride_step)
            else:
                self.rot -= self.ride_step
                if self.rot < 0:
                    self.rot += 360
            r = math.radians(90 - self.rot)
            self.px = self.ride_cx + self.ride_r * math.cos(r)
            self.py = self.ride_cy + self.ride_r * math.sin(r)
            if self.watch is not None:
                self._check_watch(self.watch)
        elif m == 'fly':
            self.ft = float(self.ft + P.T_STEP)
            ox, oy = self.px, self.py
            p = P.flight_pos(self.ox, self.oy, self.angle, self.v, self.ft)
            if p:
                self.px, self.py = p
                if (ox, oy) != p:
                    self.rot = P.heading(ox, oy, *p)
        elif m == 'fall':
            self.ft += P.T_STEP
            self.py = self.oy - P.G * self.ft ** 2 / 2
        elif m == 'convey':
            o = self._ridden()
            bx, by, bw, bh = o.box(self.t)
            hw = 64 / 2 * 0 + sizes.png_size('image/outtowindow/stand_zk.png')[0] * self.ps
            if self.ride_sign > 0:
                self.px += 0.45
                if self.px - hw / 2 + 0.35 * hw > bx + bw:
                    self._drop(90.0)
            else:
                self.px -= 0.45
                if self.px + hw / 2 - 0.35 * hw < bx:
                    self._drop(270.0)

    def _drop(self, ang: float) -> None:
        self.flying = True
        self.rot = ang
        self.angle = ang
        self.ox, self.oy = self.px, self.py
        self.ft = 0.0
        self.v = P.CONVEY_DROP
        self.mode = 'fly'
        self.on = None
        self.later(0.1, '_framestep_on')

    def _check_watch(self, A: float) -> None:
        R = self.rot
        if A + 7.5 > 360:
            hit = R >= A - 7.5 or R < A - 352.5
        elif A - 7.5 < 0:
            hit = R <= A + 7.5 or R >= A + 352.5
        else:
            hit = A - 7.5 <= R <= A + 7.5
        if hit:
            self.watch = None
            self.angle = P.floatmod(A)
            self.ox, self.oy = self.px, self.py
            self.ft = 0.0
            self.mode = 'fly'
            self.on = None
            self.later(0.1, '_framestep_on')

    # --- contacts ---
    def _land_common(self, o: Obj) -> None:
        self._stop()
        self._stick(o)

    def _frame_step(self) -> None:
        t = self.t
        rc5, rc18, rc35 = self.r_char(0.5), self.r_char(0.18), self.r_char(0.35)
        px, py = self.px, self.py
        live = [o for o in self.objs if not o.gone]
        for o in live:
            if o.kind == GOAL and circle_box(px, py, rc18, o.box(t)):
                self._stop()
                self.mode = 'won'
                return
        if py <= -50 or px <= -50 or px >= self.map_w + 50:
            self._stop()
            self.mode = 'dead'
            self.cause = 'fall' if py <= -50 else 'side'
            return
        for o in live:
            if o.kind in KILLING_WINDOWS and circle_box(px, py, rc18, o.box(t)):
                self._stop()
                self.mode = 'dead'
                self.cause = 'window' if o.kind == MAN else 'dog'
                return
        for kind in CONTACT_ORDER:
            for o in live:
                if o.kind != kind or not self.framestep:
                    continue
                ox, oy = o.pos(t)
                if kind == CONVEY:
                    if not circle_box(px, py, rc5, o.box(t)):
                        continue
                elif math.hypot(px - ox, py - oy) > o.radius + (rc35 if kind == GEAR else rc5):
                    continue
                self._contact(o)
        if self.framestep:
            for zk in ZONE_OF.values():
                for k, z in enumerate(self.zones[zk]):
                    if circle_box(px, py, rc18, z):
                        if k < len(self.traps[zk]):
                            tr = self.traps[zk][k]
                            tr.fall_t0 = t
                            tr.fall_y0, tr.fall_x0 = tr.pos(t)[1], tr.pos(t)[0]
                        self.zones[zk][k] = [-250, -250, 0, 0]
                        break

    def _contact(self, o: Obj) -> None:
        k = o.kind
        t = self.t
        if k in (NORMAL, JUMP, STEALTH):
            self._land_common(o)
            self.flying = False
            self._ride(o, 4.5 if k == STEALTH else o.period)
            self.v = P.MEDIUM if k == JUMP else P.SLOW
        elif k in (FIXED, RANDOM):
            self._land_common(o)
            self._ride(o, 1.0)
            self.mode = 'ride'
            d = float(o.angle) if k == FIXED else 360 * self.rng.random()
            self.later(0.2, '_watch', d)
            self.v = P.speed_for_direction(d)
        elif k == TIMER:
            self._land_common(o)
            self.flying = False
            if not o.started:
                self.on_timer = True
                self._ride(o, 1.0)
            else:
                self.on_timer = False
                self._ride(o, 18.0)
            self.v = P.SLOW
        elif k == PAD:
            self._stop()
            ox, oy = o.pos(t)
            self.v = P.FAST
            self.angle = P.rebound(ox, oy, self.px, self.py, self.rot, self.angle)
            self.ox, self.oy = self.px, self.py
            self.ft = 0.0
            self.v = P.speed_for_direction(self.angle)
            self.mode = 'fly'
            self.later(0.1, '_framestep_on')
        elif k == GEAR:
            self._stop()
            self.mode = 'dead'
            self.cause = 'gear'
        elif k == HALF:
            self._stop()
            ox, oy = o.pos(t)
            if P.halfgear_safe(ox, oy, self.px, self.py, o.rotation(t)):
                self._stick(o)
                self.flying = False
                self._ride(o, o.period)
                self.v = P.SLOW
            else:
                self.mode = 'dead'
                self.cause = 'gear'
        elif k == TNT:
            self._land_common(o)
            self.flying = False
            self._ride(o, o.period)
            self.v = P.SLOW
            if not o.lit:
                o.lit = True
                pos = o.pos(t)
                self.later(4.0, '_boom', o)
        elif k == CONVEY:
            self._stop()
            self.flying = False
            bx, by, bw, bh = o.box(t)
            off = self.ch / 2 * self.ps * 0.45
            if o.y <= self.py:
                self.rot = 0.0
                self.py = by + bh + off
            else:
                self.rot = 180.0
                self.py = by - off
            self.mode = 'convey'
            self.on = o
            self.ride_sign = -1 if o.left else 1
            self.v = P.SLOW
            self.landings.append((self.frame, o.idx))
        elif k == HOLE:
            self._stop()
            ox, oy = o.pos(t)
            d = math.hypot(self.px - ox, self.py - oy)
            T = d / 125
            self.mode = 'hole'
            self.hole_from = (self.px, self.py, ox, oy, t, T)
            i = self.holes.index(o)
            self.later(T + 0.25, '_exit', i)

    def _exit(self, i: int) -> None:
        if i < len(self.exits):
            e = self.exits[i]
            self.px, self.py = e.x, e.y
        self._free_fall()
        self.later(0.1, '_framestep_on')

    def _boom(self, o: Obj) -> None:
        if self.on is o and self.mode == 'ride':
            self._stop()
            self.v = P.LOW
            self.angle = self.rot
            self.ox, self.oy = self.px, self.py
            self.ft = 0.0
            self.flying = True
            self.mode = 'wait'
            self.on = None
            self.later(0.1, '_launch')
            self.later(0.2, '_framestep_on')
        o.gone = True

    def _trap_check(self) -> None:
        t = self.t
        rc = self.r_char(0.18)
        for o in self.objs:
            if o.gone:
                continue
            if o.kind == ROSE:
                if circle_box(self.px, self.py, rc, o.box(t, rot=o.angle)):
                    o.gone = True
                    self.roses += 1
            elif o.kind in TRAPS and self.mode not in ('won',):
                if circle_box(self.px, self.py, rc, o.box(t)):
                    self._stop()
                    self.mode = 'dead'
                    self.cause = 'trap'
        for th in self.throws:
            x, y0, t0, kind, sc = th
            w, h = sizes.png_size(sizes.THROWN[kind])
            if kind == BALLOON:
                y = y0 + 400 * (t - t0) * ((self.map_h + 50 - y0) / max(1e-6, self.map_h + 50 - y0))
            else:
                y = y0 - (y0 + 50) * min(1.0, (t - t0) / max(1e-6, y0 / 400))
            bx = (x - w * sc / 2, y - h * sc / 2, w * sc, h * sc)
            if circle_box(self.px, self.py, rc, bx) and self.mode not in ('won', 'dead'):
                self._stop()
                self.mode = 'dead'
                self.cause = 'trap'

    def _throw_events(self) -> None:
        for o in self.objs:
            if o.kind in THROWERS:
                c = (self.t - 0.75) / 4.35
                k = math.floor(c)
                if k >= 0 and len([1 for th in self.throws if th[4] is o.scale and th[0] == o.x
                                   and abs(th[2] - (0.75 + 4.35 * k)) < 1e-6]) == 0:
                    self.throws.append((o.x, o.y - 10, 0.75 + 4.35 * k, o.kind, o.scale))

    # --- the frame ---
    def step(self, tap: bool = False) -> str:
        if tap:
            self.tap()
        self.frame += 1
        self.t = self.frame * DT
        due = [e for e in self.events if e[0] <= self.t + 1e-9]
        self.events = [e for e in self.events if e[0] > self.t + 1e-9]
        for _, name, args in sorted(due, key=lambda e: e[0]):
            getattr(self, name)(*args)
        if self.mode == 'hole':
            x0, y0, cx, cy, t0, T = self.hole_from
            f = 1.0 if T <= 0 else min(1.0, (self.t - t0) / T)
            self.px, self.py = x0 + (cx - x0) * f, y0 + (cy - y0) * f
        if self.framestep and self.mode not in ('won', 'dead', 'ride', 'convey'):
            self._frame_step()
        self._throw_events()
        self.acc += DT
        while self.acc >= TICK - 1e-9:
            self.acc -= TICK
            if self.mode not in ('won', 'dead'):
                self._motion_step()
            self._trap_check()
        return self.mode

    @property
    def decision(self) -> bool:
        """True when a tap would do something (standing on a ring, a timer or a conveyor)."""
        return self.mode in ('ride', 'convey') and (not self.flying or self.on_timer)


TICK = P.TICK
