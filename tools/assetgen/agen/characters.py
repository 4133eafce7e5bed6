"""The playable characters, the target persons in the goal window, the window hazards, the
throwing windows with their thrown objects, and the blood and ghost deaths."""
import math
from typing import Any, Optional

import numpy as np

from .canvas import Canvas, haloed, mix
from .figures import OL, bust, hero
from .objects import WIN_H, WIN_W, window_frame
from .out import save_png
from .palette import UI
from .sheet import save_sheet, save_single_frame_sheet

# Every picture of a character shares one canvas, so its content size (which the level uses for
# contact and riding distances) never changes between standing, jumping and the start frames.
HERO_W, HERO_H, FEET = 64, 100, 80
KINDS = ["zk", "bfx", "szj"]


def stand(kind: str) -> Canvas:
    cv = Canvas(HERO_W, HERO_H)
    hero(cv, kind, HERO_W / 2, FEET, arm_l=14, arm_r=-14, leg_l=6, leg_r=-6)
    return cv


def jump_pose(kind: str) -> Canvas:
    cv = Canvas(HERO_W, HERO_H)
    hero(cv, kind, HERO_W / 2, FEET - 4, arm_l=150, arm_r=-150, leg_l=30, leg_r=-22,
         mouth="open")
    return cv


def start_frame(kind: str, i: int) -> Canvas:
    """Ten frames: pops out of the window, looks around, waves, crouches and springs."""
    cv = Canvas(HERO_W, HERO_H)
    poses: dict[int, dict[str, Any]] = {
        1: dict(s=0.55, arm_l=10, arm_r=-10, mouth="o"),
        2: dict(s=0.7, arm_l=20, arm_r=-20, mouth="o"),
        3: dict(s=0.85, arm_l=30, arm_r=-30),
        4: dict(s=1.0, look=-0.6, arm_l=14, arm_r=-14),
        5: dict(s=1.0, look=0.6, arm_l=14, arm_r=-14),
        6: dict(s=1.0, arm_l=14, arm_r=-160, mouth="open"),
        7: dict(s=1.0, arm_l=14, arm_r=-120, mouth="open"),
        8: dict(s=1.0, crouch=0.6, squash=0.9, arm_l=50, arm_r=-50),
        9: dict(s=1.0, crouch=0.9, squash=0.82, arm_l=70, arm_r=-70),
        10: dict(s=1.0, arm_l=160, arm_r=-160, leg_l=20, leg_r=-20, mouth="open"),
    }
    hero(cv, kind, HERO_W / 2, FEET - (6 if i == 10 else 0), **poses[i])
    return cv


# --- target persons -------------------------------------------------------------------------
TARGETS = ["woman", "girl", "elder", "gay"]


def _heart_float(cv: Canvas, x: float, y: float, s: float, alpha: float = 1.0) -> None:
    cv.heart(x, y, s, fill=mix("#ff5d8f", "#ff5d8f00", 1 - alpha), stroke=None)


def end_frame(who: str, i: int) -> Canvas:
    """Twelve frames in the goal window: curtains open, the person appears and cheers, hearts."""
    cv = Canvas(WIN_W, WIN_H)
    open_ = min(1.0, i / 3.0)
    window_frame(cv, open_=open_, light=True)
    if i >= 2:
        rise = min(1.0, (i - 1) / 3.0)
        cv.save()
        cv.ctx.rectangle(18, 18, WIN_W - 36, WIN_H - 44)
        cv.ctx.clip()
        mood = "surprised" if i in (2, 3) else "happy"
        arm = 0 if i < 5 else 1.0
        wave = None if i < 5 else (20 if i % 2 else -20)
        bust(cv, who, WIN_W / 2, WIN_H - 22 + 50 * (1 - rise), s=0.95, arm=arm, wave=wave,
             mood=mood, tilt=(4 if i % 2 else -4) if i >= 5 else 0)
        cv.restore()
    if i >= 6:
        for k in range(min(3, i - 5)):
            t = (i - 6 - k) / 6.0
            if t >= 0:
                _heart_float(cv, 28 + k * 32, 40 - 30 * t, 8 + 3 * k, 1.0)
    return cv


def man_frame(i: int) -> Canvas:
    """Fourteen frames: the window flies open and an angry man swings at the intruder."""
    cv = Canvas(WIN_W, WIN_H)
    window_frame(cv, open_=min(1.0, i / 3.0), curtain="#9aa3ad")
    if i >= 2:
        rise = min(1.0, (i - 1) / 3.0)
        cv.save()
        cv.ctx.rectangle(18, 18, WIN_W - 36, WIN_H - 44)
        cv.ctx.clip()
        swing = [0, 0, 0, 0.3, 0.8, 1.0, 0.6, 1.0, 0.5, 1.0, 0.7, 1.0, 0.8, 0.9][i - 1]
        bust(cv, "man", WIN_W / 2, WIN_H - 22 + 50 * (1 - rise), s=1.0, arm=swing,
             mood="angry" if i >= 4 else "surprised", tilt=-6 * swing)
        cv.restore()
    if i >= 5:
        cv.text("!", 100, 26, 30, UI["red"], stroke=OL, width=3)
    if i >= 8 and i % 2 == 0:
        cv.star(24, 30, 12, 5, n=6, fill="#ffe14d", stroke=OL, width=2)
    return cv


def dog_frame(i: int) -> Canvas:
    """Seven frames, played three times: a dog leaps up in the window and barks."""
    cv = Canvas(WIN_W, WIN_H)
    window_frame(cv, open_=1.0, curtain="#c9a27a")
    cv.save()
    cv.ctx.rectangle(18, 18, WIN_W - 36, WIN_H - 44)
    cv.ctx.clip()
    up = [0.4, 0.8, 1.0, 0.92, 0.85, 1.0, 0.7][i - 1]
    bark = i in (3, 4, 6)
    y = WIN_H - 30 - 40 * up
    cv.ellipse(60, y + 34, 30, 18, fill="#c68642", stroke=OL, width=3)  # body
    cv.circle(60, y, 22, fill="#d9a066", stroke=OL, width=3)  # head
    for sx in (-1, 1):
        cv.ellipse(60 + sx * 22, y - 4 + (4 if bark else 0), 8, 15, fill="#7a4a22",
                   stroke=OL, width=3)
    cv.circle(52, y - 5, 3, fill=OL)
    cv.circle(68, y - 5, 3, fill=OL)
    cv.ellipse(60, y + 4, 8, 6, fill="#f2d2a9", stroke=OL, width=2)
    cv.circle(60, y + 2, 3.5, fill=OL)
    if bark:
        cv.ellipse(60, y + 14, 7, 6, fill="#8a2b2b", stroke=OL, width=2)
        cv.poly([(55, y + 9), (57, y + 13), (59, y + 9)], fill="#ffffff")
        cv.poly([(61, y + 9), (63, y + 13), (65, y + 9)], fill="#ffffff")
    else:
        cv.line(54, y + 12, 66, y + 12, OL, 2.5)
    cv.restore()
    if bark:
        for k in range(3):
            cv.line(92 + k * 4, 30 + k * 10, 106 + k * 3, 24 + k * 12, OL, 3)
        cv.text("WOOF", 60, 14, 14, UI["red"], stroke="#ffffff", width=3)
    return cv


def win_picture(who: str) -> Canvas:
    """The target person on the win panel: overjoyed, with hearts. The panel sets stars above
    and the rose count below the picture's centre, so the drawing keeps to its middle band:
    drawn at 0.74, it stays clear of the middle star above and the rose row below."""
    cv = Canvas(300, 240)
    cv.save()
    cv.translate(150 * (1 - 0.74), 118 * (1 - 0.74))
    cv.scale(0.74)
    cv.circle(150, 118, 64, fill="#fff1c9")
    for k in range(12):
        cv.wedge(150, 118, 72, k * 30, k * 30 + 12, fill="#ffe08a")
    cv.save()
    cv.ctx.arc(150, 118, 72, 0, 2 * math.pi)
    cv.ctx.clip()
    bust(cv, who, 150, 172, s=1.45, arm=1.0, mood="happy")
    cv.restore()
    cv.circle(150, 118, 72, stroke=OL, width=4)
    for x, y, s in ((62, 96, 12), (238, 104, 11), (226, 66, 8), (76, 62, 7)):
        cv.heart(x, y, s, fill="#ff5d8f", stroke=OL, width=2)
    cv.restore()
    return cv


def die_picture(who: str) -> Canvas:
    """The target person on the game-over panel, waiting in vain. Drawn in the lower part of
    the picture: the panel's title overlaps its top."""
    cv = Canvas(300, 240)
    cv.circle(150, 190, 56, fill="#dbe4ee", stroke=OL, width=4)
    cv.save()
    cv.ctx.arc(150, 190, 56, 0, 2 * math.pi)
    cv.ctx.clip()
    bust(cv, who, 150, 240, s=1.3, mood="cry")
    cv.restore()
    cv.circle(150, 190, 56, stroke=OL, width=4)
    cv.heart(70, 200, 13, fill="#9aa3ad", stroke=OL, width=2)
    cv.line(62, 192, 78, 210, OL, 3)
    return cv


def die1() -> Canvas:
    """Extreme-mode result picture: the character's ghost floating away (lower part, as above).
    No words: the banner above it says GAME OVER."""
    cv = Canvas(300, 240)
    cv.circle(150, 186, 52, fill="#e3dcff", stroke=OL, width=4)
    ghost(cv, 150, 180, 1.6, 1)
    return cv


# --- deaths ---------------------------------------------------------------------------------
def blood_frame(i: int) -> Canvas:
    """Three frames of a splat over the character: burst, spread, drip."""
    cv = Canvas(120, 120)
    rng = np.random.default_rng(40 + i)
    r = [22, 36, 40][i]
    cv.star(60, 60, r * 1.2, r * 0.75, n=9, rot=i * 13, fill="#d62828", stroke=OL, width=3)
    cv.circle(60, 60, r * 0.7, fill="#b51d1d")
    for k in range(6 + 2 * i):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(1.1, 1.5)
        cv.circle(60 + d * math.cos(a), 60 + d * math.sin(a), rng.uniform(3, 7), fill="#d62828")
    if i == 2:
        for dx in (-12, 8, 20):
            cv.rrect(60 + dx - 3, 70, 7, 30 + dx, 3, fill="#b51d1d")
    return cv


def ghost(cv: Canvas, x: float, y: float, s: float, i: int) -> None:
    """The character's ghost; frame i (1..4) waves its tail and arms and sways as it rises."""
    c = cv.ctx
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.rotate(math.radians([-8, 0, 8, 0][(i - 1) % 4]))
    phase = i * math.pi / 2
    c.move_to(-18, 0)
    c.arc(0, 0, 18, math.pi, 2 * math.pi)
    c.line_to(18, 26)
    for k in range(4):
        xx = 18 - (k + 1) * 9
        wob = 5 * math.sin(phase + k * 1.6)
        c.curve_to(xx + 6, 32 + wob, xx + 3, 22 - wob, xx, 26 + wob * 0.5)
    c.close_path()
    cv._paint("#ffffffee", OL, 2.5)
    for side in (-1, 1):
        lift = 8 * math.sin(phase + (0 if side < 0 else math.pi))
        cv.ctx.move_to(side * 16, 8)
        cv.ctx.curve_to(side * 24, 6 - lift, side * 28, 2 - lift, side * 30, -2 - lift)
        cv._paint(None, OL, 6)
        cv.ctx.move_to(side * 16, 8)
        cv.ctx.curve_to(side * 24, 6 - lift, side * 28, 2 - lift, side * 30, -2 - lift)
        cv._paint(None, "#ffffff", 3)
    blink = i == 3
    for dx in (-6, 6):
        if blink:
            cv.line(dx - 3, -2, dx + 3, -2, OL, 2.5)
        else:
            cv.ellipse(dx, -2, 3, 4.5, fill=OL)
    cv.ellipse(0, 9, 3.5, 2.5 + (i % 2) * 2, fill=OL)
    c.restore()


def ghost_frame(i: int) -> Canvas:
    cv = Canvas(100, 100)
    ghost(cv, 50, 42 - i * 2, 1.3, i)
    return cv


# --- throwing windows -----------------------------------------------------------------------
def thrown(kind: str, cv: Optional[Canvas] = None, x: float = 0.0, y: float = 0.0,
           s: float = 1.0) -> Canvas:
    """The six thrown objects, drawn centred on (x, y) (their own canvas when cv is None)."""
    sizes = dict(flower=(56, 64), icebox=(72, 60), bottle=(34, 70), soccer=(56, 56),
                 toy=(60, 64), balloon=(54, 90))
    if cv is None:
        w, h = sizes[kind]
        cv = Canvas(w, h)
        x, y = w / 2, h / 2
    c = cv.ctx
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    if kind == "flower":
        cv.poly([(-20, 2), (20, 2), (14, 30), (-14, 30)], fill="#d9773a", stroke=OL, width=3)
        cv.rect(-23, -4, 46, 8, fill="#e8955a", stroke=OL, width=3)
        cv.line(0, -4, 0, -18, "#2f7d32", 4)
        for a in range(0, 360, 72):
            r = math.radians(a)
            cv.circle(9 * math.sin(r), -22 - 9 * math.cos(r), 7, fill="#ff6f91", stroke=OL,
                      width=2)
        cv.circle(0, -22, 5, fill="#ffd23f")
    elif kind == "icebox":
        cv.rrect(-33, -20, 66, 46, 6, fill="#4fc1e9", stroke=OL, width=3)
        cv.rect(-33, -20, 66, 12, fill="#ffffff", stroke=OL, width=3)
        cv.rrect(-12, -28, 24, 8, 3, fill="#9aa3ad", stroke=OL, width=2.5)
        cv.star(0, 6, 10, 4, n=6, fill="#ffffff")
    elif kind == "bottle":
        cv.rrect(-14, -10, 28, 44, 8, fill="#3aa65a", stroke=OL, width=3)
        cv.rect(-6, -32, 12, 24, fill="#3aa65a", stroke=OL, width=3)
        cv.rect(-7, -34, 14, 6, fill="#c94b4b", stroke=OL, width=2)
        cv.rect(-14, 2, 28, 14, fill="#fff1c9", stroke=OL, width=2)
        cv.line(-8, -4, -8, 28, "#ffffff80", 3)
    elif kind == "soccer":
        cv.circle(0, 0, 26, fill="#ffffff", stroke=OL, width=3)
        cv.poly([(0, -9), (9, -3), (6, 8), (-6, 8), (-9, -3)], fill=OL)
        for a in range(0, 360, 72):
            r = math.radians(a)
            cv.circle(20 * math.sin(r), -20 * math.cos(r), 5, fill=OL)
    elif kind == "toy":
        for sx in (-1, 1):
            cv.circle(sx * 15, -20, 8, fill="#c68642", stroke=OL, width=3)
        cv.ellipse(0, 14, 20, 17, fill="#c68642", stroke=OL, width=3)
        cv.circle(0, -8, 18, fill="#d9a066", stroke=OL, width=3)
        cv.circle(-6, -11, 2.5, fill=OL)
        cv.circle(6, -11, 2.5, fill=OL)
        cv.ellipse(0, -3, 5, 4, fill="#f2d2a9", stroke=OL, width=2)
        cv.ellipse(0, 14, 9, 8, fill="#f2d2a9")
    elif kind == "balloon":
        cv.curve([(0, 20), (-5, 30), (4, 38), (0, 44)], OL, 2)
        cv.ellipse(0, -10, 24, 30, fill="#ef4f4f", stroke=OL, width=3)
        cv.poly([(-5, 22), (5, 22), (0, 16)], fill="#ef4f4f", stroke=OL, width=2)
        cv.ellipse(-9, -20, 5, 9, fill="#ffb3b3")
    c.restore()
    return cv


THROWERS = dict(flower="woman", icebox="man", bottle="man", soccer="girl", toy="girl",
                balloon="elder")


def throw_frame(kind: str, i: int) -> Canvas:
    """Nine frames (0.15 s each); the object leaves the window at frame 5 (0.75 s)."""
    cv = Canvas(WIN_W, WIN_H)
    open_ = 1.0 if 2 <= i <= 8 else 0.4
    window_frame(cv, open_=open_, curtain="#b0d98b")
    person_up = {1: 0, 2: 0.6, 3: 1, 4: 1, 5: 1, 6: 1, 7: 0.8, 8: 0.45, 9: 0}[i]
    cv.save()
    cv.ctx.rectangle(18, 18, WIN_W - 36, WIN_H - 44)
    cv.ctx.clip()
    if person_up > 0:
        bust(cv, THROWERS[kind], WIN_W / 2, WIN_H - 22 + 40 * (1 - person_up), s=0.9,
             arm=1.0 if i in (3, 4) else 0.3, mood="angry" if kind != "balloon" else "happy",
             tilt=-10 if i == 6 else 0)
    cv.restore()
    if i in (3, 4):  # held up, ready
        thrown(kind, cv, 82, 42 - (i - 3) * 4, 0.6)
    if i == 5:  # let go: the object drops past the sill (or floats up for the balloon)
        thrown(kind, cv, 60, 30 if kind == "balloon" else WIN_H - 30, 0.6)
    return cv


def generate() -> None:
    # The playable characters carry a light rim (see canvas.haloed): on a stealth ring the game
    # draws them at 30 of 255, and the night chapter's sky is as dark as their outline.
    for k in KINDS:
        save_png(f"image/outtowindow/stand_{k}.png", haloed(stand(k).array()))
        save_sheet(f"image/outtowindow/start_{k}.plist",
                   [(f"start_{k}{i}.png", haloed(start_frame(k, i).array()))
                    for i in range(1, 11)])
    for k in ("bfx", "szj"):
        save_png(f"image/outtowindow/jump_{k}.png", haloed(jump_pose(k).array()))
    save_single_frame_sheet("image/outtowindow/jump_zk.plist", "jump_zk.png",
                            haloed(jump_pose("zk").array()), "image/outtowindow/jump_zk.png")
    for who in TARGETS:
        save_sheet(f"image/target/end_{who}.plist",
                   [(f"end_{who}_{i}.png", end_frame(who, i).array()) for i in range(1, 13)])
        save_png(f"image/JSBM/win_{who}.png", win_picture(who))
        save_png(f"image/over/die_{who}.png", die_picture(who))
    save_png("image/over/die1.png", die1())
    save_sheet("image/gay/gay.plist", [(f"gay{i:02d}.png", man_frame(i).array())
                                       for i in range(1, 15)])
    save_sheet("image/dog/dog.plist", [(f"dog{i:02d}.png", dog_frame(i).array())
                                       for i in range(1, 8)])
    save_sheet("zk_px0.plist", [("xuezhu.png", blood_frame(0).array()),
                                ("xue0000.png", blood_frame(1).array()),
                                ("xue0002.png", blood_frame(2).array())])
    save_sheet("dongzhuo0.plist", [(f"piao-0{i}.png", ghost_frame(i).array())
                                   for i in range(1, 5)])
    for kind in THROWERS:
        save_png(f"image/throw/{kind}/{kind}.png", thrown(kind))
        save_sheet(f"image/throw/{kind}/throw_{kind}.plist",
                   [(f"throw_{kind}{i}.png", throw_frame(kind, i).array()) for i in range(1, 10)])
