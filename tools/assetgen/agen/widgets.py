"""Interface building blocks: boards, buttons, icons and baked words in one bold, friendly look."""
import math
from collections.abc import Callable
from typing import Optional

from .canvas import Canvas, Color, mix, shade
from .palette import OUTLINE, UI

OL = OUTLINE

# Draws an icon centred on (x, y), s its half size.
Icon = Callable[[Canvas, float, float, float], None]


def board(w: float, h: float, fill: Color = UI["board"], edge: Color = "#ffb830",
          radius: float = 34, inner: bool = True) -> Canvas:
    cv = Canvas(w, h)
    cv.rrect(8, 14, w - 16, h - 18, radius, fill="#00000040")
    cv.rrect(4, 4, w - 12, h - 16, radius, fill=edge, stroke=OL, width=6)
    if inner:
        cv.rrect(22, 22, w - 48, h - 52, radius * 0.6, fill=fill, stroke=shade(edge, -0.25),
                 width=4)
    return cv


def word(text: str, size: float, fill: Color = "#ffffff", stroke: Color = OL,
         width: Optional[float] = None, pad: float = 10, font: str = "DejaVu Sans") -> Canvas:
    """A picture holding just a short bold word, sized to the word."""
    width = size * 0.16 if width is None else width
    probe = Canvas(4, 4)
    tw = probe.text_width(text, size, font=font)
    cv = Canvas(int(tw + 2 * pad + width * 2), int(size * 1.35 + 2 * pad))
    cv.text(text, cv.w / 2, cv.h / 2, size, fill, stroke=stroke, width=width, font=font)
    return cv


def pill(w: float, h: float, color: Color, text: Optional[str] = None, size: Optional[float] = None,
         text_fill: Color = "#ffffff", icon: Optional[Icon] = None) -> Canvas:
    cv = Canvas(w, h)
    r = h / 2 - 4
    cv.rrect(4, 8, w - 8, h - 10, r, fill=shade(color, -0.35), stroke=OL, width=5)
    cv.rrect(4, 4, w - 8, h - 12, r, fill=color, stroke=OL, width=5)
    cv.rrect(16, 10, w - 32, (h - 12) * 0.3, r * 0.5, fill=mix(color, "#ffffff", 0.35))
    if icon is not None:
        icon(cv, h * 0.5 + 2, h / 2 - 2, h * 0.32)
    if text:
        size = size or h * 0.42
        cx = w / 2 + (h * 0.22 if icon is not None else 0)
        cv.text(text, cx, h / 2 - 2, size, text_fill, stroke=OL, width=size * 0.14)
    return cv


def round_button(d: float, color: Color, icon: Icon) -> Canvas:
    cv = Canvas(d, d)
    r = d / 2 - 5
    cv.circle(d / 2, d / 2 + 3, r, fill=shade(color, -0.35), stroke=OL, width=5)
    cv.circle(d / 2, d / 2 - 1, r - 2, fill=color, stroke=OL, width=5)
    cv.ellipse(d / 2, d / 2 - r * 0.5, r * 0.6, r * 0.25, fill=mix(color, "#ffffff", 0.35))
    icon(cv, d / 2, d / 2, r * 0.55)
    return cv


# --- icons: each draws centred on (x, y) with size s ----------------------------------------
def icon_play(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.poly([(x - s * 0.6, y - s), (x + s, y), (x - s * 0.6, y + s)], fill="#ffffff", stroke=OL,
            width=4)


def icon_restart(cv: Canvas, x: float, y: float, s: float) -> None:
    c = cv.ctx
    c.new_sub_path()
    c.arc(x, y, s * 0.8, math.radians(-60), math.radians(220))
    cv._paint(None, OL, s * 0.5)
    c.new_sub_path()
    c.arc(x, y, s * 0.8, math.radians(-60), math.radians(220))
    cv._paint(None, "#ffffff", s * 0.3)
    a = math.radians(-60)
    tx, ty = x + s * 0.8 * math.cos(a), y + s * 0.8 * math.sin(a)
    cv.poly([(tx - s * 0.5, ty - s * 0.15), (tx + s * 0.35, ty - s * 0.45),
             (tx + s * 0.15, ty + s * 0.5)], fill="#ffffff", stroke=OL, width=3)


def icon_grid(cv: Canvas, x: float, y: float, s: float) -> None:
    q = s * 0.8
    for dx in (-1, 1):
        for dy in (-1, 1):
            cv.rrect(x + dx * q * 0.55 - q * 0.45, y + dy * q * 0.55 - q * 0.45, q * 0.9,
                     q * 0.9, q * 0.2, fill="#ffffff", stroke=OL, width=3)


def icon_note(cv: Canvas, x: float, y: float, s: float, off: bool = False) -> None:
    cv.ellipse(x - s * 0.35, y + s * 0.55, s * 0.38, s * 0.3, fill="#ffffff", stroke=OL, width=3)
    cv.ellipse(x + s * 0.55, y + s * 0.35, s * 0.38, s * 0.3, fill="#ffffff", stroke=OL, width=3)
    cv.poly([(x - s * 0.05, y + s * 0.5), (x - s * 0.05, y - s * 0.8), (x + s * 0.9, y - s),
             (x + s * 0.9, y + s * 0.3)], stroke=OL, width=s * 0.35, close=False)
    cv.poly([(x - s * 0.05, y + s * 0.5), (x - s * 0.05, y - s * 0.8), (x + s * 0.9, y - s),
             (x + s * 0.9, y + s * 0.3)], stroke="#ffffff", width=s * 0.18, close=False)
    if off:
        _slash(cv, x, y, s)


def icon_speaker(cv: Canvas, x: float, y: float, s: float, off: bool = False) -> None:
    cv.poly([(x - s, y - s * 0.35), (x - s * 0.5, y - s * 0.35), (x + s * 0.1, y - s * 0.9),
             (x + s * 0.1, y + s * 0.9), (x - s * 0.5, y + s * 0.35), (x - s, y + s * 0.35)],
            fill="#ffffff", stroke=OL, width=3)
    if not off:
        for k in (0.5, 0.85):
            cv.ctx.new_sub_path()
            cv.ctx.arc(x + s * 0.1, y, s * k, -0.8, 0.8)
            cv._paint(None, "#ffffff", s * 0.16)
    else:
        _slash(cv, x, y, s)


def _slash(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.line(x - s, y - s, x + s, y + s, OL, s * 0.42)
    cv.line(x - s, y - s, x + s, y + s, UI["red"], s * 0.24)


def icon_next(cv: Canvas, x: float, y: float, s: float) -> None:
    for dx in (-0.45, 0.35):
        cv.poly([(x + (dx - 0.35) * s, y - s * 0.8), (x + (dx + 0.45) * s, y),
                 (x + (dx - 0.35) * s, y + s * 0.8)], fill="#ffffff", stroke=OL, width=3)


def icon_share(cv: Canvas, x: float, y: float, s: float) -> None:
    pts = [(x + s * 0.6, y - s * 0.6), (x - s * 0.6, y), (x + s * 0.6, y + s * 0.6)]
    cv.line(*pts[0], *pts[1], "#ffffff", s * 0.22)
    cv.line(*pts[1], *pts[2], "#ffffff", s * 0.22)
    for px, py in pts:
        cv.circle(px, py, s * 0.32, fill="#ffffff", stroke=OL, width=3)


def icon_close(cv: Canvas, x: float, y: float, s: float) -> None:
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        cv.line(x + a[0] * s * 0.7, y + a[1] * s * 0.7, x + b[0] * s * 0.7, y + b[1] * s * 0.7,
                OL, s * 0.6)
        cv.line(x + a[0] * s * 0.7, y + a[1] * s * 0.7, x + b[0] * s * 0.7, y + b[1] * s * 0.7,
                "#ffffff", s * 0.36)


def icon_home(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.poly([(x - s, y - s * 0.05), (x, y - s * 0.95), (x + s, y - s * 0.05),
             (x + s * 0.7, y - s * 0.05), (x + s * 0.7, y + s * 0.85), (x - s * 0.7, y + s * 0.85),
             (x - s * 0.7, y - s * 0.05)], fill="#ffffff", stroke=OL, width=3)
    cv.rect(x - s * 0.2, y + s * 0.3, s * 0.4, s * 0.55, fill=UI["button"], stroke=OL, width=2)


def icon_pause(cv: Canvas, x: float, y: float, s: float) -> None:
    for dx in (-0.45, 0.45):
        cv.rrect(x + dx * s - s * 0.25, y - s * 0.8, s * 0.5, s * 1.6, s * 0.12, fill="#ffffff",
                 stroke=OL, width=3)


def icon_back(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.poly([(x + s * 0.8, y - s * 0.3), (x - s * 0.1, y - s * 0.3), (x - s * 0.1, y - s * 0.85),
             (x - s, y), (x - s * 0.1, y + s * 0.85), (x - s * 0.1, y + s * 0.3),
             (x + s * 0.8, y + s * 0.3)], fill="#ffffff", stroke=OL, width=3)


def icon_rose(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.line(x, y + s * 0.2, x, y + s, "#2f7d32", s * 0.2)
    cv.blob([(x, y + s * 0.7), (x - s * 0.6, y + s * 0.45), (x - s * 0.7, y + s * 0.8)],
            fill=UI["leaf"], stroke=OL, width=2)
    cv.circle(x, y - s * 0.15, s * 0.6, fill=UI["rose"], stroke=OL, width=3)
    c = cv.ctx
    c.new_sub_path()
    c.arc(x, y - s * 0.15, s * 0.3, 0.5, 4.5)
    cv._paint(None, UI["rose_dark"], 2.5)


def icon_heart(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.heart(x, y, s * 0.85, fill="#ff4f6d", stroke=OL, width=3)
    cv.ellipse(x - s * 0.35, y - s * 0.25, s * 0.18, s * 0.12, fill="#ffb3c1")


def icon_lock(cv: Canvas, x: float, y: float, s: float, color: Color = "#ffd23f") -> None:
    c = cv.ctx
    c.new_sub_path()
    c.arc(x, y - s * 0.25, s * 0.5, math.pi, 2 * math.pi)
    cv._paint(None, OL, s * 0.36)
    c.new_sub_path()
    c.arc(x, y - s * 0.25, s * 0.5, math.pi, 2 * math.pi)
    cv._paint(None, "#c9d1d9", s * 0.18)
    cv.line(x - s * 0.5, y - s * 0.25, x - s * 0.5, y, OL, s * 0.36)
    cv.line(x + s * 0.5, y - s * 0.25, x + s * 0.5, y, OL, s * 0.36)
    cv.rrect(x - s * 0.8, y - s * 0.1, s * 1.6, s * 1.1, s * 0.2, fill=color, stroke=OL, width=3)
    cv.circle(x, y + s * 0.35, s * 0.16, fill=OL)


def star_icon(cv: Canvas, x: float, y: float, r: float, earned: bool = True) -> None:
    # The darker star underneath is the shadow: straight below the face, inside the outline.
    cv.star(x, y, r, r * 0.48, n=5, fill=shade(UI["gold"], -0.35) if earned
            else "#8a8278", stroke=OL, width=max(1.5, r * 0.1))
    cv.star(x, y - r * 0.05, r * 0.86, r * 0.41, n=5, fill=UI["gold"] if earned else "#d6d0c7")
    if earned:
        cv.ellipse(x - r * 0.25, y - r * 0.3, r * 0.16, r * 0.1, fill="#fff6c9")
