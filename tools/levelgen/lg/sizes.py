"""Picture sizes of the objects, read from the committed art in res/ (what the game measures).

Contact radii follow from them: a ring is a circle of half its picture width x its scale; the
character is a circle of half its picture height x its scale x a factor (0.5 against rings,
0.35 against gears, 0.18 against windows, zones and the goal)."""

import os
import plistlib
import re
import struct
from typing import Union

from .kinds import (AIRTRAP, BALLOON, BAT, BOTTLE, CONVEY, DOG, FIXED, FLOWER, GEAR, GOAL, HALF,
                    HOLE, ICEBOX, JUMP, MAN, NORMAL, PAD, RANDOM, ROSE, SOCCER, SPIKED, START,
                    STEALTH, TIMER, TNT, TOY)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
RES = os.path.join(ROOT, 'res')

# (width, height) in pixels.
Size = tuple[float, float]

# Used when a picture is not there yet (a fresh art pipeline); the real files override them.
FALLBACK: dict[str, Size] = {
    'image/normal.png': (140, 140), 'image/common1.png': (140, 140),
    'image/common2.png': (140, 140), 'image/timer/timer_1.png': (140, 140),
    'image/rebound_1.png': (140, 140), 'image/gear.png': (150, 150),
    'image/halfgear_1.png': (150, 150), 'image/TNT/TNT_1.png': (140, 140),
    'image/rose.png': (56, 56), 'image/blackhole/blackhole.png': (160, 160),
    'image/window.png': (120, 150), 'image/swindow.png': (120, 150),
    'image/outtowindow/stand_zk.png': (64, 100), 'image/outtowindow/jump_zk.png': (64, 100),
    'hbcsd0001.png': (240, 64), 'trap_air1.png': (140, 133), 'trap_spiked1.png': (140, 140),
    'bat1.png': (130, 70),
}

_cache: dict[Union[str, tuple[str, str]], Size] = {}


def png_size(rel: str) -> Size:
    """(width, height) of a picture under res/, in pixels (= points at scale 1)."""
    if rel in _cache:
        return _cache[rel]
    path = os.path.join(RES, rel)
    size = FALLBACK.get(rel)
    if os.path.exists(path):
        with open(path, 'rb') as f:
            head = f.read(24)
        if head[:8] == b'\x89PNG\r\n\x1a\n':
            w, h = struct.unpack('>II', head[16:24])
            size = (w, h)
    if size is None:
        raise KeyError(f'no size known for {rel}')
    _cache[rel] = size
    return size


def frame_size(plist_rel: str, frame: str) -> Size:
    """(width, height) of a sprite-sheet frame: its untrimmed source size."""
    key = (plist_rel, frame)
    if key in _cache:
        return _cache[key]
    path = os.path.join(RES, plist_rel)
    size = FALLBACK.get(frame)
    if os.path.exists(path):
        with open(path, 'rb') as f:
            data = plistlib.load(f)
        entry = data.get('frames', {}).get(frame)
        if entry:
            text = entry.get('sourceSize') or entry.get('frame')
            nums = [float(n) for n in re.findall(r'-?\d+(?:\.\d+)?', text)]
            size = (nums[-2], nums[-1])
    if size is None:
        raise KeyError(f'no size known for {frame} in {plist_rel}')
    _cache[key] = size
    return size


# Picture that gives each object type its contact size.
BODY = {
    NORMAL: 'image/normal.png', FIXED: 'image/common1.png', RANDOM: 'image/common1.png',
    JUMP: 'image/common1.png', TIMER: 'image/timer/timer_1.png', PAD: 'image/rebound_1.png',
    GEAR: 'image/gear.png', HALF: 'image/halfgear_1.png', TNT: 'image/TNT/TNT_1.png',
    STEALTH: 'image/common2.png', ROSE: 'image/rose.png', HOLE: 'image/blackhole/blackhole.png',
    GOAL: 'image/window.png', MAN: 'image/window.png', DOG: 'image/window.png',
    START: 'image/swindow.png',
}
FRAMES = {
    CONVEY: ('image/convey/convey.plist', 'hbcsd0001.png'),
    AIRTRAP: ('image/trap/trap_air.plist', 'trap_air1.png'),
    SPIKED: ('image/trap/trap_spiked.plist', 'trap_spiked1.png'),
    BAT: ('image/bat/bat.plist', 'bat1.png'),
}
# What each throwing window throws.
THROWN = {FLOWER: 'image/throw/flower/flower.png', ICEBOX: 'image/throw/icebox/icebox.png',
          BOTTLE: 'image/throw/bottle/bottle.png', SOCCER: 'image/throw/soccer/soccer.png',
          TOY: 'image/throw/toy/toy.png', BALLOON: 'image/throw/balloon/balloon.png'}


def body_size(kind: int) -> Size:
    if kind in BODY:
        return png_size(BODY[kind])
    if kind in FRAMES:
        return frame_size(*FRAMES[kind])
    return (0, 0)


def stand_height() -> float:
    return png_size('image/outtowindow/stand_zk.png')[1]


def jump_height() -> float:
    return png_size('image/outtowindow/jump_zk.png')[1]
