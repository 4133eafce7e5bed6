"""The vocabulary the level descriptions are written in.

A description places the start window, then follows the route it wants the player to take:
`hop(angle, T, kind)` launches from the ring ridden now in direction `angle` and puts the next
object where that flight is T seconds after the launch, so a level is aimed by construction;
`go(T, kind)` does the same for the flight an automatic launcher (fixed ring, pad, black hole,
conveyor drop-off, TNT blast) starts. Roses are put on the flight (`rose(T)`), hazards and
decoys anywhere with `add`. Coordinates are the game's (origin bottom-left, after the 12-point
lowering of levels 1 to 45; the writer adds it back)."""

import math

from . import physics as P
from . import sizes
from .sim import Obj

# One scale per kind, so players learn what each thing looks like.
SCALE = {0: 0.45, 1: 0.45, 2: 0.45, 3: 0.45, 4: 0.45, 5: 0.45, 6: 0.45, 7: 0.45, 8: 0.45,
         9: 0.45, 10: 0.6, 11: 0.5, 12: 0.45, 13: 0.3, 14: 0.3, 15: 0.45, 16: 0.45, 17: 0.45,
         18: 0.45, 19: 0.45, 20: 0.45, 21: 0.4, 22: 0.45, 23: 0.45, 24: 0.45, 25: 0.45}

NAMES = {0: 'normal ring', 1: 'fixed ring', 2: 'random ring', 3: 'jump ring', 4: 'timer',
         5: 'rebound pad', 6: 'gear', 7: 'half gear', 8: 'TNT', 9: 'stealth ring', 10: 'rose',
         11: 'conveyor', 12: 'black hole', 13: 'air trap', 14: 'spiked trap',
         15: 'flower window', 16: 'icebox window', 17: 'bottle window', 18: 'soccer window',
         19: 'toy window', 20: 'balloon window', 21: 'bat', 22: 'goal window', 23: 'man window',
         24: 'dog window', 25: 'start window', 26: 'black-hole exit', 27: 'air-trap zone',
         28: 'spiked-trap zone', 29: 'bat zone'}

MAPS = [(1080, 608), (1080, 608), (1350, 608), (1620, 608)]

NORMAL, FIXED, RANDOM, JUMP, TIMER, PAD, GEAR, HALF, TNT, STEALTH, ROSE, CONVEY, HOLE = range(13)
AIRTRAP, SPIKED, FLOWER, ICEBOX, BOTTLE, SOCCER, TOY, BALLOON, BAT, GOAL, MAN, DOG, START = \
    range(13, 26)
EXIT, AIRZONE, SPIKEZONE, BATZONE = 26, 27, 28, 29


def chapter_of(stage):
    return (stage - 1) // 12


class Level:
    def __init__(self, stage, teaches):
        self.stage = stage
        self.teaches = teaches
        self.map_w, self.map_h = MAPS[chapter_of(stage)]
        self.objs = []
        self.route = []      # one entry per decision: ('tap', angle) / ('timer', a1, a2) / ('wait',)
        self.flight = None   # (x0, y0, angle, v) of the flight being aimed along
        self.cur = None
        self.seeds = [1]

    # --- placing ---
    def add(self, kind, x, y, **kw):
        kw.setdefault('scale', SCALE.get(kind, 0.45))
        o = Obj(kind, x, y, **kw)
        self.objs.append(o)
        return o

    def lower(self, dy):
        """Moves the whole level down by `dy` points once it is described: the HUD's pills cover
        the top of the map when the view is scrolled up, so nothing may sit there."""
        for o in self.objs:
            o.y -= dy

    def start(self, x, y):
        self.start_obj = self.add(START, x, y)
        self.flight = ('fall', x, y - 23.5)
        return self.start_obj

    def ride_radius(self, o):
        return o.radius + sizes.stand_height() / 2 * SCALE[START] * 0.45

    def drop(self, kind, gap, dx=0.0, **kw):
        """The first object, straight below the start window; `gap` points below the character."""
        x, y = self.start_obj.x + dx, self.start_obj.y - 23.5 - gap
        o = self.add(kind, x, y, **kw)
        self._arrive(o)
        return o

    def _launch_from(self, angle):
        o = self.cur
        c = o.pos(0)
        r = self.ride_radius(o)
        a = math.radians(angle)
        x0, y0 = c[0] + r * math.sin(a), c[1] + r * math.cos(a)
        v = {0: P.SLOW, 3: P.MEDIUM, 4: P.SLOW, 7: P.SLOW, 8: P.SLOW, 9: P.SLOW}[o.kind]
        return (x0, y0, angle, v)

    def point(self, T, flight=None):
        """Where the current flight is T seconds (game time) after it started."""
        f = flight or self.flight
        if f[0] == 'fall':
            return (f[1], f[2] - P.G * (0.75 * T) ** 2 / 2)
        x0, y0, a, v = f
        return P.flight_pos(x0, y0, a, v, 0.75 * T)

    def hop(self, at, T, kind, dx=0.0, dy=0.0, turns=0, _moving=False, **kw):
        """Tap at angle `at` on the ring ridden now (after `turns` extra full turns); the next
        object sits on that flight at T (with _moving, a moving pad that is there by then)."""
        self.route.append(('tap', at, turns) if turns else ('tap', at))
        self.flight = self._launch_from(at)
        if _moving:
            return self.go_moving(T, kind, kw.pop('mx', 0.0), kw.pop('my', 0.0), kw.pop('mt'),
                                  dx, dy, **kw)
        return self.go(T, kind, dx, dy, **kw)

    def where(self, T):
        """Where the current flight is at T (for placing hazards relative to the route)."""
        return self.point(T)

    def timer_hop(self, start_angle, at, T, kind, dx=0.0, dy=0.0, **kw):
        """On a timer: start it at `start_angle`, then launch at `angle`."""
        self.route.append(('timer', start_angle, at))
        self.flight = self._launch_from(at)
        return self.go(T, kind, dx, dy, **kw)

    def wait_blast(self, T, kind, dx=0.0, dy=0.0, blast=None, **kw):
        """On a TNT: ride until it blows 4 s after the landing; the blast throws the rider at
        450 the way it faces then. With `blast` (degrees) the TNT's period is chosen so that it
        faces that way; the next object sits on the blast's flight at T."""
        o = self.cur
        b = self.landing_bearing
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
        self.route.append(('wait',))
        at = (b + 360 * 4.0 / o.period) % 360
        c = o.pos(0)
        r = self.ride_radius(o)
        a = math.radians(at)
        self.flight = (c[0] + r * math.sin(a), c[1] + r * math.cos(a), at, P.LOW)
        return self.go(T, kind, dx, dy, **kw)

    def ride_off(self, T, kind, dx=0.0, dy=0.0, **kw):
        """On a conveyor: let it carry the character off its end."""
        self.route.append(('wait',))
        return self.go(T, kind, dx, dy, **kw)

    def launch_time(self):
        """Game time of the last tap's launch, from playing the route so far in the flight model."""
        from . import aim
        _, taps, _ = aim.play(self)
        return taps[-1][0] / 60.0 + 4 / 60.0

    def moving(self, kind, T, dx, dy, mx, my, mt, **kw):
        """A gear or pad moving back and forth by (mx, my) in mt seconds each way, placed so that
        when the last launch's flight is at T, it stands at that flight point + (dx, dy)."""
        t = self.launch_time() + T
        ph = (t % (2 * mt)) / mt
        f = ph if ph <= 1 else 2 - ph
        x, y = self.point(T, self.last_flight)
        return self.add(kind, x + dx - mx * f, y + dy - my * f, mx=mx, my=my, mt=mt, **kw)

    def go_moving(self, T, kind, mx, my, mt, dx=0.0, dy=0.0, roses=(), **kw):
        """Like go(), for a pad that moves: it is placed so that it stands on the flight point
        when the flight gets there (times from playing the route so far)."""
        t = self.launch_time() + T
        ph = (t % (2 * mt)) / mt
        f = ph if ph <= 1 else 2 - ph
        o = self.go(T, kind, dx, dy, roses=roses, mx=mx, my=my, mt=mt, **kw)
        o.x -= mx * f
        o.y -= my * f
        return o

    def go(self, T, kind, dx=0.0, dy=0.0, roses=(), **kw):
        for r in roses:                      # roses on the way: T, or (T, dx, dy)
            r = r if isinstance(r, tuple) else (r, 0.0, 0.0)
            self.rose(*r)
        p = self.point(T)
        self.last_flight = self.flight
        self.prev = self.cur
        o = self.add(kind, p[0] + dx, p[1] + dy, **kw)
        self._arrive(o)
        return o

    def window_between(self, kind, y):
        """A throwing window at height y, midway between the object left last and the one
        reached, so what it throws falls across that flight and clear of both riders."""
        return self.add(kind, (self.prev.x + self.cur.x) / 2, y)

    def along(self, T, dx=0.0, dy=0.0):
        """A point of the flight that led to the object reached last, offset by (dx, dy)."""
        p = self.point(T, self.last_flight)
        return (p[0] + dx, p[1] + dy)

    def hazard(self, kind, T, dx, dy, **kw):
        """A hazard or decoy beside the flight that led to the object reached last."""
        x, y = self.along(T, dx, dy)
        return self.add(kind, x, y, **kw)

    def trap_between(self, kind, height, zone=(70, 70), bat_dx=260):
        """A falling trap (13, 14) or a bat (21) for the flight that led to the object reached
        last: its zone where the flight crosses the middle between the two objects, so the trap
        `height` above drops just behind the character (a bat, `bat_dx` to the right and
        `height` above that point, flies left over it)."""
        f = self.last_flight
        xm = (self.prev.x + self.cur.x) / 2
        best, pt = 1e9, None
        for i in range(400):
            q = self.point(i * 0.005, f)
            if q and abs(q[0] - xm) < best:
                best, pt = abs(q[0] - xm), q
        zk = {13: 27, 14: 28, 21: 29}[kind]
        if kind == 21:
            t = self.add(kind, pt[0] + bat_dx, pt[1] + height)
        else:
            t = self.add(kind, pt[0], pt[1] + height)
        self.add(zk, pt[0], pt[1], tw=zone[0], th=zone[1])
        return t

    def trap(self, kind, T_zone, T_over, height, zone=(60, 60)):
        """A falling trap (13 air, 14 spiked) or a bat (21) on the flight that led to the object
        reached last: its zone around the flight at T_zone, the trap `height` above the flight at
        T_over (for a bat: `height` to the right of that point, at the flight's height)."""
        zk = {13: 27, 14: 28, 21: 29}[kind]
        zx, zy = self.along(T_zone)
        x, y = self.along(T_over)
        if kind == 21:
            t = self.add(kind, x + height, y)
        else:
            t = self.add(kind, x, y + height)
        self.add(zk, zx, zy, tw=zone[0], th=zone[1])
        return t

    def rose(self, T, dx=0.0, dy=0.0, angle=0):
        p = self.point(T)
        return self.add(ROSE, p[0] + dx, p[1] + dy, angle=angle)

    def exit_at(self, x, y):
        """The exit of the black hole placed last; the character falls from it."""
        self.add(EXIT, x, y)
        self.flight = ('fall', x, y)

    def _arrive(self, o):
        """Work out the flight that follows reaching `o`, for objects that launch by themselves."""
        self.cur = o
        k = o.kind
        if k in (TNT, NORMAL, JUMP, TIMER, HALF, STEALTH):
            self.landing_bearing = self._contact_bearing(o)
        if k == FIXED:
            self._fixed_flight(o)
        elif k == PAD:
            self._bounce(o)
        elif k == CONVEY:
            bx, by, bw, bh = o.box(0)
            hw = sizes.png_size('image/outtowindow/stand_zk.png')[0] * SCALE[START]
            off = sizes.stand_height() / 2 * SCALE[START] * 0.45
            y = by + bh + off
            if o.left:
                self.flight = (bx - 0.15 * hw, y, 270.0, P.CONVEY_DROP)
            else:
                self.flight = (bx + bw + 0.15 * hw, y, 90.0, P.CONVEY_DROP)

    def _fixed_flight(self, o):
        A = o.angle
        # The watch fires as the rider comes within 7.5 degrees of A turning clockwise.
        r = self.ride_radius(o)
        a = math.radians(A - 6)
        self.flight = (o.x + r * math.sin(a), o.y + r * math.cos(a), float(A),
                       P.speed_for_direction(A))

    def _contact_bearing(self, o):
        """Bearing from o's centre at which the current flight first touches it."""
        f = self.flight
        R = o.radius + sizes.jump_height() / 2 * SCALE[START] * 0.5
        for i in range(0, 3000):
            q = self.point(i * 0.005, f)
            if math.hypot(q[0] - o.x, q[1] - o.y) <= R:
                return P.bearing(q[0] - o.x, q[1] - o.y)
        return 0.0

    def _bounce(self, pad):
        f = self.flight
        R = pad.radius + sizes.jump_height() / 2 * SCALE[START] * 0.5
        t = 0.0
        prev = self.point(0, f)
        for i in range(1, 2000):
            t = i * 0.01
            q = self.point(t, f)
            if math.hypot(q[0] - pad.x, q[1] - pad.y) <= R:
                rot = P.heading(prev[0], prev[1], q[0], q[1])
                ang = P.rebound(pad.x, pad.y, q[0], q[1], rot, rot)
                self.flight = (q[0], q[1], ang, P.speed_for_direction(ang))
                self.bounce_angle = ang
                return
            prev = q
        raise ValueError(f'level {self.stage}: the flight never reaches the pad at '
                         f'({pad.x:.0f}, {pad.y:.0f})')

    def goal(self, T, dx=0.0, dy=0.0):
        return self.go(T, GOAL, dx, dy)
