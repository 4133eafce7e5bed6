#!/usr/bin/python3
"""Builds the 48 level files res/tmx/stage1.tmx ... stage48.tmx from the compact descriptions in
lg/chapter*.py.

    /usr/bin/python3 tools/levelgen/levelgen.py            # write every level
    /usr/bin/python3 tools/levelgen/levelgen.py --aim 3 7  # also play levels 3 and 7 in the
                                                           # flight model and print windows
    /usr/bin/python3 tools/levelgen/levelgen.py --aim all

The flight model only aims; tools/levelcheck proves the levels with the game's own code."""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from typing import NamedTuple, Optional

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lg import aim, levels, sizes, tmx  # noqa: E402
from lg.kinds import (BALLOON, EXIT, FALLING_TRAPS, FIXED, GEAR, HALF, HOLE, JUMP,  # noqa: E402
                      NORMAL, PAD, RANDOM, STEALTH, THROWERS, TIMER, TNT)
from lg.sim import Obj  # noqa: E402

# Objects that must stay clear of one another (a moving one along its whole way).
SOLID = (NORMAL, FIXED, RANDOM, JUMP, TIMER, PAD, GEAR, HALF, TNT, STEALTH, HOLE)
# Objects the character rides round: nothing thrown or falling may sweep their rim.
RIDDEN = (NORMAL, FIXED, RANDOM, JUMP, TIMER, HALF, TNT, STEALTH)


class Aimed(NamedTuple):
    """One level played in the flight model, for its line of the --aim table."""
    stage: int
    fail: str                          # empty when the route wins with every rose
    taps: int
    roses: int
    roses_total: int
    narrowest: Optional[float]         # the narrowest tap window, in ms
    seconds: float                     # game time to the end of the route
    windows: list[Optional[int]]       # each tap's window in ms (None: a timer's starting tap)


def _aim(stage: int) -> Aimed:
    lvl = levels.build(stage)
    w, taps, fail = aim.play(lvl)
    out = [f'{o.kind}@({o.x:.0f},{o.y:.0f})' for o in lvl.objs
           if o.kind != EXIT and not (30 <= o.x <= lvl.map_w - 30 and 25 <= o.y <= lvl.map_h - 30)]
    solid = [o for o in lvl.objs if o.kind in SOLID]
    def spots(o: Obj) -> list[tuple[float, float]]:   # a moving pad or gear: its whole way
        return [(o.x + o.mx * f, o.y + o.my * f) for f in (0, 0.25, 0.5, 0.75, 1)]
    for i, a in enumerate(solid):
        for b in solid[i + 1:]:
            if any(((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5 < a.radius + b.radius + 20
                   for p in spots(a) for q in spots(b)):
                out.append(f'overlap {a.kind}@({a.x:.0f},{a.y:.0f})~{b.kind}@({b.x:.0f},{b.y:.0f})')
    # A falling thing (thrown object, trap) must not sweep the rim a rider goes round.
    stand = [o for o in lvl.objs if o.kind in RIDDEN]
    ride = sizes.stand_height() / 2 * 0.45 * 0.45
    for f in lvl.objs:
        if f.kind in THROWERS or f.kind in FALLING_TRAPS:
            half = (sizes.png_size(sizes.THROWN[f.kind])[0] * f.scale / 2 if f.kind in THROWERS
                    else f.w * f.scale / 2)
            for o in stand:
                below = o.y < f.y if f.kind != BALLOON else o.y > f.y
                if below and abs(o.x - f.x) < o.radius + ride + 4 + half + 6:
                    out.append(f'column {f.kind}@({f.x:.0f},{f.y:.0f}) sweeps {o.kind}@({o.x:.0f},{o.y:.0f})')
    if out:
        fail = (fail + '; ' if fail else '') + 'outside the map: ' + ' '.join(out)
    wins = [t[1] for t in taps if t[1] is not None]
    return Aimed(stage, fail, len(taps), w.roses, w.roses_total, min(wins) if wins else None,
                 w.frame / 60.0, [round(t[1]) if t[1] is not None else None for t in taps])


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--aim', nargs='*', help='levels to play in the flight model ("all")')
    ap.add_argument('--out', default=os.path.join(sizes.RES, 'tmx'))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    missing = [s for s in range(1, 49) if s not in levels.available()]
    if missing:
        print(f'no description yet for levels {missing}', file=sys.stderr)
    for stage in levels.available():
        lvl = levels.build(stage)
        with open(os.path.join(args.out, f'stage{stage}.tmx'), 'w', encoding='utf-8') as f:
            f.write(tmx.render(lvl))
    if args.aim is None:
        return 0
    stages = levels.available() if args.aim in (['all'], []) else [int(s) for s in args.aim]
    bad = 0
    with ProcessPoolExecutor() as pool:
        for stage, fail, n, g, total, wmin, secs, wins in pool.map(_aim, stages):
            status = 'ok' if not fail else 'FAIL ' + fail
            print(f'level {stage:2d}: taps {n:2d} roses {g}/{total} narrowest '
                  f'{wmin if wmin is None else round(wmin):>4} ms  {secs:5.1f} s  {wins}  {status}')
            bad += bool(fail)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
