"""Level objects: rings of every kind, pads, gears, TNT, conveyor, black hole, traps, bats,
roses and the windows. Drawn about 2.2 times their on-screen size (levels use scale 0.45)."""
import math

import numpy as np

from .canvas import Canvas, Color, Point, haloed, mix, shade
from .out import save_png
from .palette import OUTLINE, UI
from .sheet import save_sheet

OL = OUTLINE
LW = 5  # outline width in pixels


def _ring(cv: Canvas, c: float, r_out: float, r_in: float, color: Color, marks: int = 4,
          mark_color: Color = "#ffffff") -> None:
    cv.ring(c, c, r_out, r_in, fill=color)
    cv.circle(c, c, r_out, stroke=OL, width=LW)
    cv.circle(c, c, r_in, stroke=OL, width=LW)
    # Light rim on the upper-left, so the ring reads as a solid hoop.
    cv.arc_band(c, c, r_out - LW / 2, r_out - (r_out - r_in) * 0.35, 280, 350,
                fill=mix(color, "#ffffff", 0.45))
    mid = (r_out + r_in) / 2
    for i in range(marks):
        a = math.radians(i * 360 / marks)
        x, y = c + mid * math.sin(a), c - mid * math.cos(a)
        cv.circle(x, y, (r_out - r_in) * 0.18, fill=mark_color)


def normal() -> Canvas:
    cv = Canvas(140, 140)
    _ring(cv, 70, 66, 44, "#ff9a3c", marks=6)
    return cv


def common1() -> Canvas:
    cv = Canvas(140, 140)
    _ring(cv, 70, 66, 44, "#4aa8ff", marks=4)
    return cv


def common2() -> Canvas:
    cv = Canvas(140, 140)
    # The stealth ring: a pale, dotted hoop that looks half there.
    cv.ring(70, 70, 66, 44, fill="#c9c3ff99")
    for i in range(16):
        cv.arc_band(70, 70, 66, 44, i * 22.5 + 3, i * 22.5 + 14, fill="#8f84e8")
    cv.circle(70, 70, 66, stroke="#5d52b8", width=4)
    cv.circle(70, 70, 44, stroke="#5d52b8", width=4)
    return cv


def stealth() -> Canvas:
    cv = Canvas(140, 140)
    # A closed eye: "you will fade out while riding this".
    cv.circle(70, 70, 30, fill="#ffffffcc", stroke="#5d52b8", width=4)
    cv.ctx.move_to(50, 68)
    cv.ctx.curve_to(58, 82, 82, 82, 90, 68)
    cv._paint(None, "#5d52b8", 5)
    for dx in (-14, 0, 14):
        cv.line(70 + dx * 1.0, 80, 70 + dx * 1.3, 88, "#5d52b8", 4)
    return cv


def direction() -> Canvas:
    cv = Canvas(140, 140)
    # Arrow from the centre out through the rim: the launch direction (sprite rotation).
    pts = [(70, 2), (96, 34), (80, 34), (80, 84), (60, 84), (60, 34), (44, 34)]
    cv.poly(pts, fill="#ffe14d", stroke=OL, width=LW)
    cv.circle(70, 70, 12, fill="#ffffff", stroke=OL, width=4)
    return cv


def random_() -> Canvas:
    cv = Canvas(140, 140)
    cv.circle(70, 70, 34, fill="#b765ff", stroke=OL, width=LW)
    cv.text("?", 70, 72, 52, "#ffffff", stroke=OL, width=4)
    return cv


def jump() -> Canvas:
    cv = Canvas(140, 140)
    cv.circle(70, 70, 34, fill="#5cd65c", stroke=OL, width=LW)
    for dy in (-10, 8):
        cv.poly([(52, 80 + dy), (70, 60 + dy), (88, 80 + dy)], stroke="#ffffff", width=9,
                close=False)
    return cv


def timer_body() -> Canvas:
    cv = Canvas(140, 140)
    _ring(cv, 70, 66, 44, "#ffd23f", marks=12, mark_color=OL)
    return cv


def timer_dial(n: int) -> Canvas:
    """n == 2: the idle clock face; 5, 4, 3: the count 3, 2, 1 after a start."""
    cv = Canvas(140, 140)
    face = "#ffffff" if n == 2 else ["#ffb3b3", "#ffd08a", "#b9f5a6"][5 - n]
    cv.circle(70, 70, 38, fill=face, stroke=OL, width=LW)
    if n == 2:
        for i in range(12):
            a = math.radians(i * 30)
            cv.line(70 + 30 * math.sin(a), 70 - 30 * math.cos(a), 70 + 34 * math.sin(a),
                    70 - 34 * math.cos(a), OL, 3)
        cv.line(70, 70, 70, 44, OL, 6)
        cv.line(70, 70, 88, 70, OL, 5)
        cv.circle(70, 70, 5, fill=UI["red"])
    else:
        cv.text(str(n - 2), 70, 71, 50, UI["red_dark"], stroke="#ffffff", width=3)
    return cv


def rebound_1() -> Canvas:
    cv = Canvas(140, 140)
    # A springy star bumper that turns.
    cv.star(70, 70, 68, 50, n=10, fill="#ff5d8f", stroke=OL, width=LW)
    cv.circle(70, 70, 40, fill="#ffd1e0", stroke=OL, width=4)
    return cv


def rebound_2() -> Canvas:
    cv = Canvas(140, 140)
    cv.circle(70, 70, 24, fill="#ff5d8f", stroke=OL, width=4)
    cv.circle(70, 70, 10, fill="#ffffff")
    for a in range(0, 360, 90):
        r = math.radians(a + 45)
        cv.line(70 + 28 * math.sin(r), 70 - 28 * math.cos(r), 70 + 36 * math.sin(r),
                70 - 36 * math.cos(r), "#ffffff", 5)
    return cv


def _gear_path(cv: Canvas, c: float, r_out: float, r_root: float, teeth: int, a0: float = 0,
               a1: float = 360) -> list[Point]:
    pts = []
    step = 360 / teeth
    a = a0
    while a < a1 - 1e-6:
        for k, r in ((0.0, r_root), (0.15, r_out), (0.5, r_out), (0.65, r_root)):
            t = math.radians(a + step * k)
            pts.append((c + r * math.sin(t), c - r * math.cos(t)))
        a += step
    return pts


def gear() -> Canvas:
    cv = Canvas(150, 150)
    cv.poly(_gear_path(cv, 75, 73, 58, 12), fill="#9aa3ad", stroke=OL, width=LW)
    cv.circle(75, 75, 40, fill="#c94b4b", stroke=OL, width=4)
    cv.circle(75, 75, 16, fill="#6d757e", stroke=OL, width=4)
    for i in range(6):
        a = math.radians(i * 60)
        cv.circle(75 + 28 * math.sin(a), 75 - 28 * math.cos(a), 5, fill="#6d1f1f")
    return cv


def halfgear_1() -> Canvas:
    cv = Canvas(150, 150)
    c = 75
    # Left half (bearings 180..360 before rotation): deadly red teeth.
    pts = _gear_path(cv, c, 73, 58, 12, 180, 360)
    pts = [(c, c + 58)] + pts + [(c, c - 58)]
    cv.poly(pts, fill="#e04848", stroke=OL, width=LW)
    # Right half (bearings 0..180): safe smooth green rim.
    cv.arc_band(c, c, 62, 0.1, 0, 180, fill="#5cc46a", stroke=OL, width=LW)
    cv.arc_band(c, c, 58, 40, 20, 160, fill="#8fe39a")
    cv.line(c, c - 62, c, c + 62, OL, LW)
    return cv


def halfgear_2() -> Canvas:
    cv = Canvas(150, 150)
    cv.circle(75, 75, 20, fill="#ffffff", stroke=OL, width=4)
    cv.circle(75, 75, 7, fill=OL)
    return cv


def tnt_body(look: int) -> Canvas:
    """look 1: idle; 2 and 3: the two blink looks after a landing."""
    cv = Canvas(140, 140)
    color = {1: "#d94a3a", 2: "#ff2d2d", 3: "#fff1a8"}[look]
    marks = {1: "#ffe14d", 2: "#ffffff", 3: "#ff2d2d"}[look]
    _ring(cv, 70, 66, 44, color, marks=8, mark_color=marks)
    if look != 1:
        cv.circle(70, 70, 69, stroke=marks, width=4)
    return cv


def tnt_face() -> Canvas:
    cv = Canvas(140, 140)
    cv.rrect(38, 46, 64, 48, 8, fill="#c0392b", stroke=OL, width=4)
    cv.rect(38, 58, 64, 6, fill="#7b241c")
    cv.rect(38, 78, 64, 6, fill="#7b241c")
    cv.text("TNT", 70, 71, 22, "#ffffff", stroke=OL, width=3)
    cv.curve([(70, 46), (74, 34), (84, 30)], OL, 4)
    cv.star(86, 28, 8, 4, n=5, fill="#ffd23f")
    return cv


def tnt_explosion(i: int) -> Canvas:
    """Frame i of 15: flash, fireball growing, smoke clearing. The level shows the blast on a
    sprite of its own at scale 1, so this is drawn at its on-screen size (about 2.2 rings)."""
    cv = Canvas(150, 150)
    cv.scale(0.5)
    t = (i - 1) / 14.0
    rng = np.random.default_rng(500 + i)
    if t < 0.55:
        k = t / 0.55
        r = 40 + 100 * k
        cv.star(150, 150, r * 1.15, r * 0.7, n=12, rot=i * 9, fill="#ff5d2d")
        cv.star(150, 150, r * 0.9, r * 0.55, n=10, rot=-i * 7, fill="#ffa53a")
        cv.circle(150, 150, r * 0.5, fill="#fff3a0")
        if i <= 2:
            cv.circle(150, 150, r * 0.3, fill="#ffffff")
    else:
        k = (t - 0.55) / 0.45
        alpha = int(230 * (1 - k))
        for j in range(9):
            a: float = j * 40 + i * 5
            d = 60 + 70 * k
            x = 150 + d * math.sin(math.radians(a))
            y = 150 - d * math.cos(math.radians(a)) - 20 * k
            cv.circle(x, y, 36 * (1 - 0.5 * k) + rng.uniform(0, 8),
                      fill="#8a8278%02x" % alpha)
        cv.circle(150, 150 - 25 * k, 50 * (1 - k) + 8, fill="#ffa53a%02x" % alpha)
    # Sparks fly out through the whole blast.
    for j in range(10):
        a = math.radians(j * 36 + 15)
        d = 40 + 110 * t
        cv.circle(150 + d * math.sin(a), 150 - d * math.cos(a), 6 * (1 - t) + 1.5,
                  fill="#ffe14d")
    return cv


def rose(size: int = 56) -> Canvas:
    cv = Canvas(size, size)
    s = size / 56.0
    cv.scale(s)
    cv.curve([(28, 54), (28, 30)], "#2f7d32", 5)
    cv.blob([(28, 44), (14, 38), (10, 46)], fill=UI["leaf"], stroke=OL, width=2.5)
    cv.blob([(28, 40), (42, 34), (46, 42)], fill=UI["leaf"], stroke=OL, width=2.5)
    cv.circle(28, 20, 16, fill=UI["rose"], stroke=OL, width=3)
    cv.blob([(20, 14), (28, 8), (36, 14), (34, 24), (22, 24)], fill="#ff6b80")
    cv.ctx.move_to(22, 18)
    cv.ctx.curve_to(26, 12, 34, 14, 32, 22)
    cv._paint(None, UI["rose_dark"], 3)
    cv.circle(23, 13, 3, fill="#ffd1d8")
    return cv


def convey_frame(i: int) -> Canvas:
    """Belt frame i of 48: the belt's teeth and rollers move one step to the right per frame."""
    w, h = 240, 64
    cv = Canvas(w, h)
    cv.rrect(3, 8, w - 6, h - 16, 24, fill="#55606b", stroke=OL, width=LW)
    phase = (i - 1) / 48.0
    # Chevron treads, period 40 px, moving rightward one full period per 48 frames.
    cv.save()
    cv.ctx.rectangle(10, 14, w - 20, h - 28)
    cv.ctx.clip()
    period = 40
    for k in range(-2, w // period + 3):
        x = k * period + phase * period
        cv.poly([(x, 16), (x + 12, 32), (x, 48), (x + 10, 48), (x + 22, 32), (x + 10, 16)],
                fill="#ffd23f")
    cv.restore()
    for cx in (30, w - 30):
        cv.circle(cx, 32, 14, fill="#c9d1d9", stroke=OL, width=4)
        a = math.radians(phase * 360 * 3)
        cv.line(cx - 10 * math.cos(a), 32 - 10 * math.sin(a), cx + 10 * math.cos(a),
                32 + 10 * math.sin(a), OL, 4)
    return cv


def blackhole() -> Canvas:
    cv = Canvas(160, 160)
    for k in range(7, 0, -1):
        cv.circle(80, 80, 10 + k * 10, fill=mix("#1a0f3d", "#9b6bff", k / 8.0))
    for j in range(5):
        cv.save().translate(80, 80).rotate(j * 72)
        cv.ctx.move_to(0, 0)
        cv.ctx.curve_to(30, -10, 50, 20, 70, 6)
        cv._paint(None, "#e7d8ff", 5)
        cv.restore()
    cv.circle(80, 80, 22, fill="#07030f")
    cv.circle(80, 80, 78, stroke="#3b2380", width=4)
    return cv


def trap_air(i: int) -> Canvas:
    """A hanging iron weight swinging a little on its chain (5 frames)."""
    cv = Canvas(110, 130)
    sw = [-8, -4, 0, 4, 8][i - 1] if i <= 3 else [-8, -4, 0, 4, 8][i - 1]
    sw = [-9, -4, 0, 5, 9][i - 1]
    cv.save().translate(55, 4).rotate(sw)
    for k in range(4):
        cv.ellipse(0, 8 + k * 12, 5, 7, stroke="#6d757e", width=3)
    cv.poly([(-30, 54), (30, 54), (42, 118), (-42, 118)], fill="#4a5560", stroke=OL, width=LW)
    cv.rect(-14, 46, 28, 10, fill="#6d757e", stroke=OL, width=3)
    cv.text("1t", 0, 90, 26, "#ffffff")
    cv.restore()
    return cv


def trap_spiked(i: int) -> Canvas:
    """A spiked ball on a rope, its spikes glinting in turn (5 frames)."""
    cv = Canvas(120, 140)
    sw = [-8, -4, 0, 4, 8][i - 1]
    cv.save().translate(60, 2).rotate(sw)
    cv.line(0, 0, 0, 46, "#8a6a4a", 4)
    cv.star(0, 88, 52, 30, n=12, rot=i * 6, fill="#9aa3ad", stroke=OL, width=4)
    cv.circle(0, 88, 30, fill="#6d757e", stroke=OL, width=4)
    cv.circle(-10, 78, 7, fill="#c9d1d9")
    cv.circle(-8, 88, 4, fill=UI["red"])
    cv.circle(8, 88, 4, fill=UI["red"])
    cv.restore()
    return cv


def bat(i: int) -> Canvas:
    """Bat flap cycle of 6 frames: wings up, level, down and back."""
    cv = Canvas(130, 80)
    lift = [-26, -12, 4, 18, 4, -12][i - 1]
    for side in (-1, 1):
        tip = (65 + side * 62, 38 + lift)
        pts = [(65 + side * 12, 36), (65 + side * 34, 24 + lift * 0.6), tip,
               (65 + side * 48, 48 + lift * 0.5), (65 + side * 36, 44 + lift * 0.3),
               (65 + side * 24, 52)]
        cv.poly(pts, fill="#4b2e6e", stroke=OL, width=4)
    cv.ellipse(65, 44, 16, 18, fill="#5e3a8a", stroke=OL, width=4)
    cv.poly([(54, 30), (57, 18), (62, 30)], fill="#5e3a8a", stroke=OL, width=3)
    cv.poly([(68, 30), (73, 18), (76, 30)], fill="#5e3a8a", stroke=OL, width=3)
    cv.circle(59, 40, 4, fill="#ffe14d")
    cv.circle(71, 40, 4, fill="#ffe14d")
    cv.poly([(61, 50), (63, 56), (65, 50)], fill="#ffffff")
    cv.poly([(65, 50), (67, 56), (69, 50)], fill="#ffffff")
    return cv


WIN_W, WIN_H = 120, 150


def window_frame(cv: Canvas, frame: Color = "#8d5a3b", glass: Color = "#bfe8ff",
                 curtain: Color = "#ff8fa3", open_: float = 0.0, light: bool = False) -> None:
    """The common window: frame, panes with a cross bar, side curtains drawn aside by open_
    (0 closed .. 1 wide open) under a valance, and a sill."""
    x0, y0, x1, y1 = 18, 18, WIN_W - 18, WIN_H - 26
    cv.rrect(6, 6, WIN_W - 12, WIN_H - 12, 10, fill=frame, stroke=OL, width=LW)
    cv.rect(x0, y0, x1 - x0, y1 - y0, fill="#fff2b3" if light else glass, stroke=OL, width=3)
    if not light:
        cv.poly([(x0 + 8, y1 - 10), (x0 + 30, y0 + 8), (x0 + 44, y0 + 8), (x0 + 22, y1 - 10)],
                fill="#ffffff66")
    if open_ < 0.5:
        # Closed panes show their cross bar; open ones are swung away.
        cv.line((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, frame, 5)
        cv.line(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, frame, 5)
    half = (x1 - x0) / 2
    cw = half * (0.95 - 0.7 * open_)
    for side in (-1, 1):
        edge = x0 if side < 0 else x1
        inner = edge - side * cw
        cv.ctx.move_to(edge, y0)
        cv.ctx.line_to(inner, y0)
        cv.ctx.curve_to(inner - side * 6, (y0 + y1) * 0.5, inner + side * 8, y1 - 20,
                        edge - side * cw * 0.35, y1)
        cv.ctx.line_to(edge, y1)
        cv.ctx.close_path()
        cv._paint(curtain, OL, 3)
        cv.line(inner - side * cw * 0.45, y0 + 6, edge - side * cw * 0.25, y1 - 6,
                shade(curtain, -0.15), 3)
    for k in range(5):
        cv.circle(x0 + 8 + k * (x1 - x0 - 16) / 4, y0 + 4, 8, fill=shade(curtain, -0.1),
                  stroke=OL, width=2.5)
    cv.rect(x0, y0 - 4, x1 - x0, 8, fill=shade(curtain, -0.1))
    cv.rect(10, WIN_H - 28, WIN_W - 20, 12, fill=shade(frame, 0.25), stroke=OL, width=3)


def window() -> Canvas:
    cv = Canvas(WIN_W, WIN_H)
    window_frame(cv)
    return cv


def swindow() -> Canvas:
    cv = Canvas(WIN_W, WIN_H)
    # The start window: green shutters thrown open, a warm lit room.
    cv.rrect(6, 6, WIN_W - 12, WIN_H - 12, 10, fill="#3f8f5a", stroke=OL, width=LW)
    cv.rect(18, 18, WIN_W - 36, WIN_H - 44, fill="#ffe9a0", stroke=OL, width=3)
    cv.rect(18, 18, WIN_W - 36, 14, fill="#f2c14e")
    cv.rect(10, WIN_H - 28, WIN_W - 20, 12, fill="#7fc28f", stroke=OL, width=3)
    cv.star(WIN_W / 2, 10, 12, 5, n=5, fill="#ffd23f", stroke=OL, width=3)
    return cv


def generate() -> None:
    # Every object outline gets the light rim the characters have (canvas.haloed), so the
    # dark outlines still read on the night chapter's sky; overlays drawn onto a body (timer
    # dials, the TNT face) stay as they are.
    save_png("image/normal.png", haloed(normal().array()))
    save_png("image/common1.png", haloed(common1().array()))
    save_png("image/common2.png", haloed(common2().array()))
    save_png("image/stealth.png", haloed(stealth().array()))
    save_png("image/direction.png", haloed(direction().array()))
    save_png("image/random.png", haloed(random_().array()))
    save_png("image/jump.png", haloed(jump().array()))
    save_png("image/timer/timer_1.png", haloed(timer_body().array()))
    for n in (2, 3, 4, 5):
        save_png(f"image/timer/timer_{n}.png", timer_dial(n))
    save_png("image/rebound_1.png", haloed(rebound_1().array()))
    save_png("image/rebound_2.png", haloed(rebound_2().array()))
    save_png("image/gear.png", haloed(gear().array()))
    save_png("image/halfgear_1.png", haloed(halfgear_1().array()))
    save_png("image/halfgear_2.png", haloed(halfgear_2().array()))
    for n in (1, 2, 3):
        save_png(f"image/TNT/TNT_{n}.png", haloed(tnt_body(n).array()))
    save_png("image/TNT/TNT_4.png", tnt_face())
    save_sheet("image/TNT/TNT_Animation0.plist",
               [(f"{i:03d}.png", tnt_explosion(i).array()) for i in range(1, 16)])
    save_png("image/rose.png", haloed(rose().array()))
    save_sheet("image/convey/convey.plist",
               [(f"hbcsd{i:04d}.png", convey_frame(i).array()) for i in range(1, 49)])
    save_png("image/blackhole/blackhole.png", haloed(blackhole().array()))
    save_sheet("image/trap/trap_air.plist",
               [(f"trap_air{i}.png", trap_air(i).array()) for i in range(1, 6)])
    save_sheet("image/trap/trap_spiked.plist",
               [(f"trap_spiked{i}.png", trap_spiked(i).array()) for i in range(1, 6)])
    save_sheet("image/bat/bat.plist", [(f"bat{i}.png", bat(i).array()) for i in range(1, 7)])
    save_png("image/window.png", haloed(window().array()))
    save_png("image/swindow.png", haloed(swindow().array()))
