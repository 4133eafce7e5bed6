"""Draws a level and the path its route takes in the flight model, for a quick look."""

import copy

import cairo

from .builder import Level
from .kinds import (CONVEY, DOG, EXIT, FIXED, GEAR, GOAL, HALF, HOLE, JUMP, MAN, NORMAL, PAD,
                    RANDOM, ROSE, START, STEALTH, THROWERS, TIMER, TNT, TRAPS, ZONE_OF)
from .sim import World
from . import aim

COLORS = {NORMAL: (0.2, 0.5, 1), FIXED: (1, 0.6, 0), RANDOM: (0.8, 0, 0.8), JUMP: (0, 0.8, 0.3),
          TIMER: (0.5, 0.5, 0.5), PAD: (0.9, 0.9, 0), GEAR: (0.9, 0, 0), HALF: (0.6, 0.1, 0.1),
          TNT: (0.8, 0.3, 0), STEALTH: (0.5, 0.8, 1), ROSE: (1, 0.2, 0.5),
          CONVEY: (0.4, 0.3, 0.2), HOLE: (0.1, 0.1, 0.1), GOAL: (0, 0.6, 0), MAN: (0.6, 0, 0.6),
          DOG: (0.5, 0.3, 0), START: (0.3, 0.3, 0.3)}
# Drawn as their boxes; zones as outlines, exits as dots, the rest as circles of their radius.
BOXED = (CONVEY, *TRAPS, GOAL, MAN, DOG, START, ROSE, *THROWERS)


def render(level: Level, path_png: str) -> None:
    w, taps, fail = aim.play(level)
    # Replay to collect the path.
    sim = World([copy.copy(o) for o in level.objs], level.map_w, level.map_h, 1, level.stage)
    tapset = {f for f, _ in taps}
    pts = []
    while sim.frame < w.frame + 5 and sim.mode not in ('won', 'dead'):
        sim.step(tap=sim.frame in tapset)
        pts.append((sim.px, sim.py))
    W, H = level.map_w, level.map_h
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    c = cairo.Context(surf)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    c.set_source_rgb(0.9, 0.9, 0.9)
    for x in range(0, W, 54):
        c.rectangle(x, 0, 1, H)
    c.fill()
    for o in level.objs:
        col = COLORS.get(o.kind, (0.4, 0.4, 0.4))
        c.set_source_rgb(*col)
        y = H - o.y
        if o.kind in BOXED:
            bx, by, bw, bh = o.box(0)
            c.rectangle(bx, H - by - bh, bw, bh)
            c.fill()
        elif o.kind in ZONE_OF.values():
            c.rectangle(o.x - o.tw / 2, H - o.y - o.th / 2, o.tw, o.th)
            c.set_line_width(1)
            c.stroke()
        elif o.kind == EXIT:
            c.arc(o.x, y, 5, 0, 6.3)
            c.fill()
        else:
            c.arc(o.x, y, max(o.radius, 3), 0, 6.3)
            c.fill()
        c.set_source_rgb(0, 0, 0)
        c.move_to(o.x - 6, y + 4)
        c.show_text(str(o.kind))
    c.set_source_rgb(0, 0, 0)
    c.set_line_width(1)
    for i, (px, py) in enumerate(pts):
        if i == 0:
            c.move_to(px, H - py)
        else:
            c.line_to(px, H - py)
    c.stroke()
    c.move_to(10, 20)
    c.set_font_size(16)
    c.show_text(f'level {level.stage}: {fail or "ok"}')
    surf.write_to_png(path_png)
