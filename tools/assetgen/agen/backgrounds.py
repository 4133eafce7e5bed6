"""The four chapter backgrounds. Their pixel size is the map size of every level of the chapter."""
from typing import Optional

import numpy as np

from .canvas import Canvas, Color, mix, rgba, shade
from .out import save_png
from .palette import CHAPTERS

# (width, height) in points == pixels; the level designer relies on these.
SIZES = [(1080, 608), (1080, 608), (1350, 608), (1620, 608)]


def _clouds(cv: Canvas, rng: np.random.Generator, color: Color, count: int, w: float,
            h: float) -> None:
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.08, h * 0.45)
        s = rng.uniform(26, 48)
        for dx, dy, k in ((-1.1, 0.25, 0.7), (0, 0, 1.0), (1.1, 0.2, 0.75), (0.5, 0.35, 0.8),
                          (-0.5, 0.35, 0.8)):
            cv.circle(x + dx * s, y + dy * s, s * k, fill=color)
        cv.rect(x - 1.6 * s, y + 0.25 * s, 3.2 * s, 0.6 * s, fill=color)


def _skyline(cv: Canvas, rng: np.random.Generator, w: float, h: float, base: float,
             height_range: tuple[float, float], width_range: tuple[float, float], color: Color,
             window: Optional[Color], lit: float, seed_step: int) -> None:
    x = -rng.uniform(0, 40)
    while x < w:
        bw = rng.uniform(*width_range)
        bh = rng.uniform(*height_range)
        top = h - base - bh
        roof = rng.integers(0, 3)
        cv.rect(x, top, bw, bh + base + 2, fill=color)
        if roof == 1:
            cv.poly([(x - 4, top), (x + bw / 2, top - bw * 0.35), (x + bw + 4, top)], fill=color)
        elif roof == 2:
            cv.rect(x + bw * 0.3, top - 14, bw * 0.4, 14, fill=color)
        if window is not None:
            cols = max(1, int(bw // 22))
            rows = max(1, int(bh // 30))
            gx = bw / cols
            for r in range(rows):
                for c in range(cols):
                    if rng.uniform() < lit:
                        cv.rrect(x + c * gx + gx * 0.25, top + 12 + r * 30, gx * 0.5, 15, 3,
                                 fill=window)
        x += bw + rng.uniform(2, 14)


def _birds(cv: Canvas, rng: np.random.Generator, color: Color, count: int, w: float,
           h: float) -> None:
    for _ in range(count):
        x, y, s = rng.uniform(0, w), rng.uniform(h * 0.05, h * 0.4), rng.uniform(5, 9)
        cv.ctx.move_to(x - s, y)
        cv.ctx.curve_to(x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y)
        cv.ctx.curve_to(x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.6, x + s, y)
        cv._paint(None, color, 2.2)


def _balloon(cv: Canvas, x: float, y: float, s: float, color: Color, band: Color) -> None:
    """A far-off hot-air balloon: flat, pale, small enough never to look like a game object."""
    cv.ellipse(x, y, 16 * s, 20 * s, fill=color)
    cv.ellipse(x, y, 6 * s, 20 * s, fill=band)
    cv.line(x - 8 * s, y + 17 * s, x - 4 * s, y + 28 * s, band, 1.5)
    cv.line(x + 8 * s, y + 17 * s, x + 4 * s, y + 28 * s, band, 1.5)
    cv.rect(x - 5 * s, y + 28 * s, 10 * s, 7 * s, fill=band)


def _kite(cv: Canvas, x: float, y: float, color: Color, tail: Color) -> None:
    cv.poly([(x, y - 18), (x + 12, y), (x, y + 20), (x - 12, y)], fill=color)
    cv.curve([(x, y + 20), (x - 10, y + 45), (x + 8, y + 70), (x - 6, y + 95)], tail, 2)


def draw(chapter: int) -> Canvas:
    w, h = SIZES[chapter]
    p = CHAPTERS[chapter]
    rng = np.random.default_rng(1000 + chapter)
    cv = Canvas(w, h)
    cv.gradient_v(0, 0, w, h, p["sky_top"], p["sky_bottom"])
    if chapter == 3:
        for _ in range(140):
            cv.circle(rng.uniform(0, w), rng.uniform(0, h * 0.6), rng.uniform(0.8, 2.4),
                      fill=mix(p["sun"], p["sky_top"], rng.uniform(0, 0.5)))
        cv.circle(w * 0.78, h * 0.2, 46, fill=p["sun"])
        cv.circle(w * 0.78 + 18, h * 0.2 - 10, 40, fill=p["sky_top"])
    else:
        sx, sy = (w * 0.8, h * 0.22) if chapter != 1 else (w * 0.5, h * 0.62)
        # The sun with a soft see-through glow.
        glow = rgba(p["sun"])
        for k, a in ((104, 0.16), (82, 0.28), (62, 1.0)):
            cv.circle(sx, sy, k, fill=(glow[0], glow[1], glow[2], a))
        _clouds(cv, rng, mix("#ffffff", p["sky_bottom"], 0.25 if chapter != 2 else 0.5),
                max(4, w // 220), w, h)
    # Quiet details for the upper half of the map, where most of a level is played.
    if chapter == 0:
        _balloon(cv, w * 0.3, h * 0.18, 1.0, mix("#ff9a9a", p["sky_top"], 0.55),
                 mix("#ffffff", p["sky_top"], 0.4))
        _birds(cv, rng, mix("#3d2618", p["sky_top"], 0.6), 5, w, h)
    elif chapter == 1:
        for _ in range(5):
            x, y = rng.uniform(0, w), rng.uniform(h * 0.06, h * 0.3)
            cv.rrect(x, y, rng.uniform(90, 180), 10, 5, fill=mix("#ffd6c9", p["sky_top"], 0.3))
        _birds(cv, rng, mix("#6b2d4a", p["sky_top"], 0.5), 7, w, h)
    elif chapter == 2:
        _kite(cv, w * 0.62, h * 0.16, mix("#ffb347", p["sky_top"], 0.35),
              mix("#ffffff", p["sky_top"], 0.5))
        _birds(cv, rng, mix("#1f3d35", p["sky_top"], 0.55), 5, w, h)
    _skyline(cv, rng, w, h, 0, (150, 300), (60, 120), p["far"], None, 0, 1)
    _skyline(cv, rng, w, h, 0, (80, 210), (70, 140), p["mid"], mix(p["window"], p["mid"], 0.35),
             0.55, 2)
    if chapter == 2:
        # A row of round trees in front of the park houses.
        x = 0
        while x < w + 60:
            r = rng.uniform(26, 44)
            cv.rect(x - 4, h - 60, 8, 60, fill=shade(p["near"], -0.3))
            cv.circle(x, h - 60 - r * 0.6, r, fill=shade(p["near"], 0.1))
            x += r * 1.6 + rng.uniform(6, 30)
    _skyline(cv, rng, w, h, 0, (30, 110), (80, 160), p["near"], p["window"], 0.45, 3)
    cv.rect(0, h - 18, w, 18, fill=shade(p["near"], -0.35))
    return cv


def generate() -> None:
    for i in range(4):
        save_png(f"bg/playingBG_{i}.png", draw(i))
