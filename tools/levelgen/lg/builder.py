"""The vocabulary the level descriptions are written in.

A description places the start window, then follows the route it wants the player to take:
`hop(angle, T, kind)` launches from the ring ridden now in direction `angle` and puts the next
object where that flight is T seconds after the launch, so a level is aimed by construction;
`go(T, kind)` does the same for the flight an automatic launcher (fixed ring, pad, black hole,
conveyor drop-off, TNT blast) starts. Roses are put on the flight (`rose(T)`), hazards and
decoys anywhere with `add`. Coordinates are the game's (origin bottom-left, after the 12-point
lowering of levels 1 to 45; the writer adds it back)."""

import math
from collections.abc import Iterable
from typing import Optional, TypeVar, Union, Unpack

from . import physics as P
from . import sizes
from .kinds import (AIRTRAP, BALLOON, BAT, BOTTLE, CONVEY, DOG, EXIT, FIXED, FLOWER, GEAR, GOAL,
                    HALF, HOLE, ICEBOX, JUMP, MAN, NAMES, NORMAL, PAD, RANDOM, ROSE, SOCCER,
                    SPIKED, START, STEALTH, TIMER, TNT, TOY, ZONE_OF)
from .flight import Fall, Flight, Launch, Point
from .route import Step, Tap, TimerTap, Wait
from .sim import Obj, ObjOptions, ObjTraits, travelled

# A rose on the way of a go() or hop(): at T on the flight, or (T, dx, dy) offset from there.
RoseAt = Union[float, tuple[float, float, float]]

_T = TypeVar('_T')

# What has to come before a call, for the error a description gets when it calls out of order.
STARTED = 'start() (there is no flight to place things on yet)'
REACHED = 'an object is reached (start() and drop() come first)'
LED = 'a flight has led to an object (drop(), hop() or go() comes first)'
TWO_REACHED = 'two objects are reached (it goes between the last two)'
LANDED = 'a landing on a ring (the TNT has to be reached by landing on it)'

# One scale per kind, so players learn what each thing looks like.
SCALE = {NORMAL: 0.45, FIXED: 0.45, RANDOM: 0.45, JUMP: 0.45, TIMER: 0.45, PAD: 0.45, GEAR: 0.45,
         HALF: 0.45, TNT: 0.45, STEALTH: 0.45, ROSE: 0.6, CONVEY: 0.5, HOLE: 0.45, AIRTRAP: 0.3,
         SPIKED: 0.3, FLOWER: 0.45, ICEBOX: 0.45, BOTTLE: 0.45, SOCCER: 0.45, TOY: 0.45,
         BALLOON: 0.45, BAT: 0.4, GOAL: 0.45, MAN: 0.45, DOG: 0.45, START: 0.45}

MAPS = [(1080, 608), (1080, 608), (1350, 608), (1620, 608)]

# The speed a tap throws the rider at, for each object a tap launches from.
TAP_SPEED = {NORMAL: P.SLOW, JUMP: P.MEDIUM, TIMER: P.SLOW, HALF: P.SLOW, TNT: P.SLOW,
             STEALTH: P.SLOW}


def chapter_of(stage: int) -> int:
    return (stage - 1) // 12


class Level:
    def __init__(self, stage: int, teaches: str) -> None:
        self.stage = stage
        self.teaches = teaches
        self.map_w, self.map_h = MAPS[chapter_of(stage)]
        self.objs: list[Obj] = []
        self.route: list[Step] = []                 # one step per decision
        self.flight: Optional[Flight] = None        # the flight being aimed along
        self.last_flight: Optional[Flight] = None   # the flight that led to the object reached last
        self.cur: Optional[Obj] = None              # the object reached last
        self.prev: Optional[Obj] = None             # the one reached before it
        self.start_obj: Optional[Obj] = None
        self.landing_bearing: Optional[float] = None   # where the last landing on a ring touched it
        self.bounce_angle: Optional[float] = None      # the last pad's rebound direction
        self.seeds = [1]

    def _needs(self, value: Optional[_T], call: str, expected: str) -> _T:
        """`value` for a call that cannot work without it: a description that calls things out of
        order is told which call it made and what has to come first."""
        if value is None:
            raise ValueError(f'level {self.stage}: {call} called before {expected}')
        return value

    # --- placing ---
    def add(self, kind: int, x: float, y: float, **kw: Unpack[ObjOptions]) -> Obj:
        kw.setdefault('scale', SCALE.get(kind, 0.45))
        o = Obj(kind, x, y, **kw)
        self.objs.append(o)
        return o

    def lower(self, dy: float) -> None:
        """Moves the whole level down by `dy` points once it is described: the HUD's pills cover
        the top of the map when the view is scrolled up, so nothing may sit there."""
        for o in self.objs:
            o.y -= dy

    def start(self, x: float, y: float) -> Obj:
        self.start_obj = self.add(START, x, y)
        self.flight = Fall(x, y - 23.5)
        return self.start_obj

    def ride_radius(self, o: Obj) -> float:
        return o.radius + sizes.stand_height() / 2 * SCALE[START] * 0.45

    def drop(self, kind: int, gap: float, dx: float = 0.0, **kw: Unpack[ObjOptions]) -> Obj:
        """The first object, straight below the start window; `gap` points below the character."""
        start = self._needs(self.start_obj, 'drop()', 'start() (it drops from the start window)')
        flight = self._needs(self.flight, 'drop()', STARTED)
        x, y = start.x + dx, start.y - 23.5 - gap
        o = self.add(kind, x, y, **kw)
        self.last_flight = flight
        self._arrive(o, flight)
        return o

    def _launch_from(self, call: str, angle: float) -> Launch:
        """The flight a tap at `angle` starts from the object reached last."""
        o = self._needs(self.cur, call, REACHED)
        if o.kind not in TAP_SPEED:
            can = ', '.join(NAMES[k] for k in TAP_SPEED)
            raise ValueError(f'level {self.stage}: {call} from a {NAMES.get(o.kind, o.kind)}: '
                             f'a tap launches only from a {can}')
        c = o.pos(0)
        r = self.ride_radius(o)
        a = math.radians(angle)
        x0, y0 = c[0] + r * math.sin(a), c[1] + r * math.cos(a)
        return Launch(x0, y0, angle, TAP_SPEED[o.kind])

    def _position(self, f: Flight, T: float) -> Point:
        p = f.at(T)
        if p is None:
            raise ValueError(f'level {self.stage}: {f} goes nowhere: a launch angle runs from 0 '
                             f'up to (not including) 360')
        return p

    def point(self, T: float, flight: Optional[Flight] = None) -> Point:
        """Where the current flight (or `flight`) is T seconds (game time) after it started."""
        f = flight if flight is not None else self._needs(self.flight, 'point()', STARTED)
        return self._position(f, T)

    def hop(self, at: float, T: float, kind: int, dx: float = 0.0, dy: float = 0.0,
            turns: int = 0, _moving: bool = False, roses: Iterable[RoseAt] = (), mx: float = 0.0,
            my: float = 0.0, mt: float = 0.0, **kw: Unpack[ObjTraits]) -> Obj:
        """Tap at angle `at` on the ring ridden now (after `turns` extra full turns); the next
        object sits on that flight at T (with _moving, a pad going back and forth by (mx, my) in
        mt seconds each way that is there by then: go_moving())."""
        self.flight = self._launch_from('hop()', at)
        self.route.append(Tap(at, turns))
        if _moving:
            return self.go_moving(T, kind, mx, my, mt, dx, dy, roses=roses, **kw)
        return self.go(T, kind, dx, dy, roses=roses, mx=mx, my=my, mt=mt, **kw)

    def where(self, T: float) -> Point:
        """Where the current flight is at T (for placing hazards relative to the route)."""
        return self._position(self._needs(self.flight, 'where()', STARTED), T)

    def timer_hop(self, start_angle: float, at: float, T: float, kind: int, dx: float = 0.0,
                  dy: float = 0.0, roses: Iterable[RoseAt] = (),
                  **kw: Unpack[ObjOptions]) -> Obj:
        """On a timer: start it at `start_angle`, then launch at `angle`."""
        self.flight = self._launch_from('timer_hop()', at)
        self.route.append(TimerTap(start_angle, at))
        return self.go(T, kind, dx, dy, roses=roses, **kw)

    def wait_blast(self, T: float, kind: int, dx: float = 0.0, dy: float = 0.0,
                   blast: Optional[float] = None, roses: Iterable[RoseAt] = (),
                   **kw: Unpack[ObjOptions]) -> Obj:
        """On a TNT: ride until it blows 4 s after the landing; the blast throws the rider at
        450 the way it faces then. With `blast` (degrees) the TNT's period is chosen so that it
        faces that way; the next object sits on the blast's flight at T."""
        o = self._needs(self.cur, 'wait_blast()', REACHED)
        b = self._needs(self.landing_bearing, 'wait_blast()', LANDED)
        if blast is not None:
            from . import aim
            w, _, _ = aim.play(self, partial=True)
            if w.mode == "ride" and w.on is not None and w.on.idx == self.objs.index(o):
                frames = w.frame - w.landings[-1][0]
                b = (w.rot - w.ride_step * frames * 100 / 60) % 360
            delta = (blast - b) % 360
            periods = [1440.0 / (delta + 360 * k) for k in range(8) if delta + 360 * k > 0]
            periods = [p for p in periods if 2.5 <= p <= 10] or periods
            o.period = round(max(periods), 2)   # the slowest turn forgives timing most
        self.route.append(Wait())
        at = (b + 360 * 4.0 / o.period) % 360
        c = o.pos(0)
        r = self.ride_radius(o)
        a = math.radians(at)
        self.flight = Launch(c[0] + r * math.sin(a), c[1] + r * math.cos(a), at, P.LOW)
        return self.go(T, kind, dx, dy, roses=roses, **kw)

    def ride_off(self, T: float, kind: int, dx: float = 0.0, dy: float = 0.0,
                 roses: Iterable[RoseAt] = (), **kw: Unpack[ObjOptions]) -> Obj:
        """On a conveyor: let it carry the character off its end."""
        self.route.append(Wait())
        return self.go(T, kind, dx, dy, roses=roses, **kw)

    def launch_time(self, call: str = 'launch_time()') -> float:
        """Game time of the last tap's launch, from playing the route so far in the flight model."""
        from . import aim
        _, taps, fail = aim.play(self)
        if not taps:
            played = f' (the flight model: {fail})' if fail else ''
            raise ValueError(f'level {self.stage}: {call} called before a tap: it is timed from '
                             f'the last tap\'s launch{played}')
        return taps[-1][0] / 60.0 + 4 / 60.0

    def moving(self, kind: int, T: float, dx: float, dy: float, mx: float, my: float, mt: float,
               **kw: Unpack[ObjTraits]) -> Obj:
        """A gear or pad moving back and forth by (mx, my) in mt seconds each way, placed so that
        when the last launch's flight is at T, it stands at that flight point + (dx, dy)."""
        led = self._needs(self.last_flight, 'moving()', LED)
        f = self._travelled('moving()', T, mt)
        x, y = self._position(led, T)
        return self.add(kind, x + dx - mx * f, y + dy - my * f, mx=mx, my=my, mt=mt, **kw)

    def go_moving(self, T: float, kind: int, mx: float, my: float, mt: float, dx: float = 0.0,
                  dy: float = 0.0, roses: Iterable[RoseAt] = (),
                  **kw: Unpack[ObjTraits]) -> Obj:
        """Like go(), for a pad that moves: it is placed so that it stands on the flight point
        when the flight gets there (times from playing the route so far)."""
        f = self._travelled('go_moving()', T, mt)
        o = self.go(T, kind, dx, dy, roses=roses, mx=mx, my=my, mt=mt, **kw)
        o.x -= mx * f
        o.y -= my * f
        return o

    def _travelled(self, call: str, T: float, mt: float) -> float:
        """How far along its way an object going back and forth in `mt` s each way is when the
        last launch's flight is at T (for `call`, which places one)."""
        if mt <= 0:
            raise ValueError(f'level {self.stage}: {call} needs mt > 0, the seconds a moving '
                             f'object takes each way (got {mt})')
        return travelled(self.launch_time(call) + T, mt)

    def go(self, T: float, kind: int, dx: float = 0.0, dy: float = 0.0,
           roses: Iterable[RoseAt] = (), **kw: Unpack[ObjOptions]) -> Obj:
        """The next object, on the current flight at T (+ dx, dy), with roses on the way."""
        flight = self._needs(self.flight, 'go()', STARTED)
        for r in roses:
            self.rose(*(r if isinstance(r, tuple) else (r, 0.0, 0.0)))
        p = self._position(flight, T)
        self.last_flight = flight
        self.prev = self.cur
        o = self.add(kind, p[0] + dx, p[1] + dy, **kw)
        self._arrive(o, flight)
        return o

    def window_between(self, kind: int, y: float) -> Obj:
        """A throwing window at height y, midway between the object left last and the one
        reached, so what it throws falls across that flight and clear of both riders."""
        prev = self._needs(self.prev, 'window_between()', TWO_REACHED)
        cur = self._needs(self.cur, 'window_between()', TWO_REACHED)
        return self.add(kind, (prev.x + cur.x) / 2, y)

    def along(self, T: float, dx: float = 0.0, dy: float = 0.0) -> Point:
        """A point of the flight that led to the object reached last, offset by (dx, dy)."""
        return self._along(self._needs(self.last_flight, 'along()', LED), T, dx, dy)

    def _along(self, led: Flight, T: float, dx: float = 0.0, dy: float = 0.0) -> Point:
        p = self._position(led, T)
        return (p[0] + dx, p[1] + dy)

    def hazard(self, kind: int, T: float, dx: float, dy: float,
               **kw: Unpack[ObjOptions]) -> Obj:
        """A hazard or decoy beside the flight that led to the object reached last."""
        x, y = self._along(self._needs(self.last_flight, 'hazard()', LED), T, dx, dy)
        return self.add(kind, x, y, **kw)

    def trap_between(self, kind: int, height: float, zone: tuple[float, float] = (70, 70),
                     bat_dx: float = 260) -> Obj:
        """A falling trap (AIRTRAP, SPIKED) or a BAT for the flight that led to the object reached
        last: its zone where the flight crosses the middle between the two objects, so the trap
        `height` above drops just behind the character (a bat, `bat_dx` to the right and
        `height` above that point, flies left over it)."""
        f = self._needs(self.last_flight, 'trap_between()', LED)
        prev = self._needs(self.prev, 'trap_between()', TWO_REACHED)
        cur = self._needs(self.cur, 'trap_between()', TWO_REACHED)
        xm = (prev.x + cur.x) / 2
        # The first of the flight's points nearest the middle.
        pt = min((self._position(f, i * 0.005) for i in range(400)), key=lambda q: abs(q[0] - xm))
        zk = self._zone_of('trap_between()', kind)
        if kind == BAT:
            t = self.add(kind, pt[0] + bat_dx, pt[1] + height)
        else:
            t = self.add(kind, pt[0], pt[1] + height)
        self.add(zk, pt[0], pt[1], tw=zone[0], th=zone[1])
        return t

    def trap(self, kind: int, T_zone: float, T_over: float, height: float,
             zone: tuple[float, float] = (60, 60)) -> Obj:
        """A falling trap (AIRTRAP, SPIKED) or a BAT on the flight that led to the object
        reached last: its zone around the flight at T_zone, the trap `height` above the flight at
        T_over (for a bat: `height` to the right of that point, at the flight's height)."""
        led = self._needs(self.last_flight, 'trap()', LED)
        zk = self._zone_of('trap()', kind)
        zx, zy = self._along(led, T_zone)
        x, y = self._along(led, T_over)
        if kind == BAT:
            t = self.add(kind, x + height, y)
        else:
            t = self.add(kind, x, y + height)
        self.add(zk, zx, zy, tw=zone[0], th=zone[1])
        return t

    def _zone_of(self, call: str, kind: int) -> int:
        """The zone kind that sets off a trap of `kind`."""
        if kind not in ZONE_OF:
            traps = ', '.join(NAMES[k] for k in ZONE_OF)
            raise ValueError(f'level {self.stage}: {call} places a trap and its zone: {traps}; '
                             f'a {NAMES.get(kind, kind)} is none of them')
        return ZONE_OF[kind]

    def rose(self, T: float, dx: float = 0.0, dy: float = 0.0, angle: float = 0) -> Obj:
        p = self._position(self._needs(self.flight, 'rose()', STARTED), T)
        return self.add(ROSE, p[0] + dx, p[1] + dy, angle=angle)

    def exit_at(self, x: float, y: float) -> None:
        """The exit of the black hole placed last; the character falls from it."""
        self.add(EXIT, x, y)
        self.flight = Fall(x, y)

    def _arrive(self, o: Obj, came: Flight) -> None:
        """Work out the flight that follows reaching `o` along `came`, for objects that launch by
        themselves."""
        self.cur = o
        k = o.kind
        if k in (TNT, NORMAL, JUMP, TIMER, HALF, STEALTH):
            self.landing_bearing = self._contact_bearing(o, came)
        if k == FIXED:
            self._fixed_flight(o)
        elif k == PAD:
            self._bounce(o, came)
        elif k == CONVEY:
            bx, by, bw, bh = o.box(0)
            hw = sizes.png_size('image/outtowindow/stand_zk.png')[0] * SCALE[START]
            off = sizes.stand_height() / 2 * SCALE[START] * 0.45
            y = by + bh + off
            if o.left:
                self.flight = Launch(bx - 0.15 * hw, y, 270.0, P.CONVEY_DROP)
            else:
                self.flight = Launch(bx + bw + 0.15 * hw, y, 90.0, P.CONVEY_DROP)

    def _fixed_flight(self, o: Obj) -> None:
        A = o.angle
        # The watch fires as the rider comes within 7.5 degrees of A turning clockwise.
        r = self.ride_radius(o)
        a = math.radians(A - 6)
        self.flight = Launch(o.x + r * math.sin(a), o.y + r * math.cos(a), float(A),
                             P.speed_for_direction(A))

    def _contact_bearing(self, o: Obj, f: Flight) -> float:
        """Bearing from o's centre at which flight `f` first touches it."""
        R = o.radius + sizes.jump_height() / 2 * SCALE[START] * 0.5
        for i in range(0, 3000):
            q = self._position(f, i * 0.005)
            if math.hypot(q[0] - o.x, q[1] - o.y) <= R:
                return P.bearing(q[0] - o.x, q[1] - o.y)
        return 0.0

    def _bounce(self, pad: Obj, f: Flight) -> None:
        R = pad.radius + sizes.jump_height() / 2 * SCALE[START] * 0.5
        t = 0.0
        prev = self._position(f, 0)
        for i in range(1, 2000):
            t = i * 0.01
            q = self._position(f, t)
            if math.hypot(q[0] - pad.x, q[1] - pad.y) <= R:
                rot = P.heading(prev[0], prev[1], q[0], q[1])
                ang = P.rebound(pad.x, pad.y, q[0], q[1], rot, rot)
                self.flight = Launch(q[0], q[1], ang, P.speed_for_direction(ang))
                self.bounce_angle = ang
                return
            prev = q
        raise ValueError(f'level {self.stage}: the flight never reaches the pad at '
                         f'({pad.x:.0f}, {pad.y:.0f})')

    def goal(self, T: float, dx: float = 0.0, dy: float = 0.0) -> Obj:
        return self.go(T, GOAL, dx, dy)
