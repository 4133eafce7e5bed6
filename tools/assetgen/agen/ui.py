"""Every panel, button, word and counter of the interface, and the interface sprite sheets.
Which frame goes into which sheet comes from the project's asset manifest."""
import json
import math
import os
from functools import partial
from collections.abc import Callable, Sequence
from typing import Optional

import cairo

from .arrays import Image
from .canvas import Canvas, Color, mix, rgba, shade
from .characters import TARGETS, stand
from .figures import bust, hero
from .out import save_png
from .palette import CHAPTERS, OUTLINE, UI
from .sheet import save_sheet
from .widgets import (Icon, board, icon_back, icon_close, icon_grid, icon_heart, icon_home,
                      icon_lock, icon_next, icon_note, icon_pause, icon_play, icon_restart,
                      icon_rose, icon_speaker, pill, round_button, star_icon, word)

OL = OUTLINE
MANIFEST = os.path.join(os.path.dirname(__file__), "..", "manifest.json")
CREAM = "#fff6e3"
BROWN = UI["text_dark"]


def _digit(ch: str, size: float, fill: Color, canvas: Optional[tuple[int, int]] = None,
           top: bool = False, narrow: bool = False) -> Canvas:
    """One digit picture. narrow: condensed glyphs about 22 px wide, for the screens that set
    two digits 9 points apart at scale 0.4."""
    w, h = canvas or (int(size * 0.8), int(size * 1.3))
    cv = Canvas(w, h)
    cy = h * 0.36 if top else h / 2
    font = "DejaVu Sans Condensed" if narrow else "DejaVu Sans"
    cv.text(ch, w / 2, cy, size, fill, stroke=OL, width=size * (0.1 if narrow else 0.14),
            font=font)
    return cv


def _on_baseline(cv: Canvas, text: str, x: float, baseline: float, size: float, fill: Color,
                 stroke: Color = OL, width: Optional[float] = None, align: str = "center",
                 font: str = "DejaVu Sans", squeeze: float = 1.0) -> None:
    """Text standing on `baseline` (pixels from the top), so that words and digits of one
    line share it whatever their sizes; squeeze < 1 narrows the glyphs about x."""
    width = size * 0.14 if width is None else width
    c = cv.ctx
    c.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(size)
    xb, yb, tw, th, _, _ = c.text_extents(text)
    c.save()
    c.translate(x, 0)
    c.scale(squeeze, 1)
    # Canvas.text centres the ink on y: the ink's middle is yb + th / 2 below the baseline.
    cv.text(text, 0, baseline + yb + th / 2, size, fill, stroke=stroke, width=width / squeeze,
            font=font, align=align)
    c.restore()


def ribbon(w: float, h: float, color: Color, text: Optional[str] = None,
           size: Optional[float] = None, band_up: float = 0.0, badge: bool = False) -> Canvas:
    """A banner with folded tails; band_up raises the band inside the picture (0..0.3 of h)."""
    cv = Canvas(w, h)
    by = h * (0.18 - band_up)
    bh = h * 0.62
    dark = shade(color, -0.35)
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        xi = w * 0.12 if side < 0 else w * 0.88
        cv.poly([(x0 + side * -2, by + bh * 0.35), (xi, by + bh * 0.35), (xi, by + bh * 1.15),
                 (x0 + side * -2, by + bh * 1.15), (x0 + side * -(w * 0.05), by + bh * 0.75)],
                fill=dark, stroke=OL, width=5)
    cv.rrect(w * 0.08, by, w * 0.84, bh, 14, fill=color, stroke=OL, width=6)
    cv.rrect(w * 0.12, by + 8, w * 0.76, bh * 0.25, 8, fill=mix(color, "#ffffff", 0.3))
    if badge:
        # The win board sets its level number on the band's middle, 9 points (20 px) above
        # the picture's centre, between words that stand far out: a round badge holds it and
        # two sparkles fill the room to the words.
        cx, cy = w / 2, h / 2 - 20
        cv.circle(cx, cy, 44, fill=shade(color, -0.25), stroke=OL, width=5)
        cv.circle(cx, cy, 36, fill=mix(color, "#ffffff", 0.18))
        for side in (-1, 1):
            cv.star(cx + side * 86, cy, 10, 4, n=4, fill="#fff3c4", stroke=OL, width=2)
    if text:
        size = size or bh * 0.5
        cv.text(text, w / 2, by + bh / 2, size, "#ffffff", stroke=OL, width=size * 0.15)
    return cv


def text_picture(lines: Sequence[str], size: float, fill: Color = BROWN, w: Optional[int] = None,
                 stroke: Color = "#ffffff") -> Canvas:
    probe = Canvas(4, 4)
    tw = max(probe.text_width(l, size) for l in lines)
    w = w or int(tw + 40)
    h = int(size * 1.4 * len(lines) + 20)
    cv = Canvas(w, h)
    for i, l in enumerate(lines):
        cv.text(l, w / 2, 10 + size * 0.7 + i * size * 1.4, size, fill, stroke=stroke,
                width=size * 0.12)
    return cv


def counter_pill(w: float, h: float, icon: Optional[Icon] = None, label: Optional[str] = None,
                 color: Color = CREAM, icon_r: Optional[float] = None) -> Canvas:
    """A counter of the top bars. Its body lets a quarter of what is behind show through, so a
    level object under the HUD is still seen; the outline, icon and digits stay solid."""
    cv = Canvas(w, h)
    cv.rrect(4, 6, w - 8, h - 8, h / 2 - 4, fill=shade(color, -0.4), stroke=OL, width=4)
    # The body replaces what is under it (the lower rim shows only below it) at 75 % cover.
    cv.ctx.set_operator(cairo.OPERATOR_SOURCE)
    cv.rrect(4, 4, w - 8, h - 10, h / 2 - 4, fill=rgba(color)[:3] + (0.75,))
    cv.ctx.set_operator(cairo.OPERATOR_OVER)
    cv.rrect(4, 4, w - 8, h - 10, h / 2 - 4, stroke=OL, width=4)
    if icon:
        r = icon_r or h / 2 - 6
        cv.circle(r + 8, h / 2 - 1, r, fill="#ffffff", stroke=OL, width=3)
        icon(cv, r + 8, h / 2 - 1, r * 0.75)
    if label:
        cv.text(label, 16, h / 2 - 1, h * 0.26, UI["title"], stroke=OL, width=2, align="left")
    return cv


def heart_frame(n: int) -> Canvas:
    """Hearts held, 0 to 6: one heart with the count. 44 px tall so that the level select's
    placement (0.55 of its height below the top) lines it up with the heart counter; 72 px
    wide (the heart in the middle) because the level select places it 3.94 of its shown width
    from the right edge, and the countdown right of it then ends inside the heart counter."""
    cv = Canvas(72, 44)
    if n == 0:
        cv.heart(36, 23, 19, fill="#d6d0c7", stroke=OL, width=3)
    else:
        cv.heart(36, 23, 19, fill="#ff4f6d", stroke=OL, width=3)
        cv.ellipse(27, 15, 4, 3, fill="#ffb3c1")
    cv.text(str(n), 36, 23, 20, "#ffffff", stroke=OL, width=3)
    return cv


# --- frames of the interface sheets ---------------------------------------------------------
def frame_builders() -> dict[str, Callable[[], Canvas]]:
    f: dict[str, Callable[[], Canvas]] = {}
    for n in range(7):
        f[f"heart{n}.png"] = partial(heart_frame, n)
    # Between the two rose counts, 17 points from each centre: a slim slash fits between them.
    f["jsmb_gan_zi.png"] = lambda: _digit("/", 36, "#ffffff", narrow=True)
    # Level start panel.
    f["qzrt_ks_mb_1.png"] = lambda: _ks_board()
    f["qzrt_ks_mb_2.png"] = lambda: _ks_arm()
    f["qzrt_ks_d_zi.png"] = lambda: _ks_word("LEVEL", "#ffffff", "right", 40, 15)
    f["qzrt_ks_y_zi.png"] = lambda: _ks_word("GO!", UI["gold"], "left", 66, 0)
    for d in range(10):
        f[f"qzrt_ks_{d}.png"] = partial(_ks_digit, d)
    # Pause panel and the shared panel buttons.
    f["zt_db.png"] = lambda: _pause_board()
    f["zt_jx_an.png"] = lambda: round_button(130, UI["green"], icon_play)
    f["hdxg_an.png"] = lambda: round_button(104, UI["blue"], icon_grid)
    f["cw_an.png"] = lambda: round_button(104, UI["button"], icon_restart)
    f["yx_an_1.png"] = lambda: round_button(104, UI["green"], icon_speaker)
    f["yx_an_2.png"] = lambda: round_button(104, UI["grey"],
                                            lambda c, x, y, s: icon_speaker(c, x, y, s, True))
    f["yy_an_1.png"] = lambda: round_button(104, UI["green"], icon_note)
    f["yy_an_2.png"] = lambda: round_button(104, UI["grey"],
                                            lambda c, x, y, s: icon_note(c, x, y, s, True))
    f["jsmb_jx_an.png"] = lambda: round_button(104, UI["green"], icon_next)
    f["xyyx.png"] = lambda: pill(210, 76, UI["blue"], "SHARE", 30)
    f["tc_an.png"] = lambda: round_button(84, UI["red"], icon_close)
    # Win panel.
    # The banner's words are set a whole picture width plus 22.5 points out from the middle:
    # both pictures one width, their texts against the inner edge, on the digits' baseline.
    f["jsmb_di_zi.png"] = lambda: _win_word("LEVEL", "right")
    f["jsmb_g_zi.png"] = lambda: _win_word("CLEAR!", "left")
    f["jsmb_zc.png"] = lambda: _corner_bouquet()
    f["jsmb_cd_zi.png"] = lambda: word("ROSES", 28, BROWN, stroke="#ffffff")
    f["jsmb_mg.png"] = lambda: _rose_icon(36)
    for d in range(10):
        # Two digits are set 9 points apart at 0.4: tall narrow glyphs, 23 px wide, just meet.
        f[f"40_{d}_zi.png"] = partial(_win_digit, d)
    f["jsmb_xx.png"] = lambda: _star(130, True)
    f["jsmb_xx_1.png"] = lambda: _star(130, False)
    # Level select.
    for d in range(10):
        f[f"gk0{d}.png"] = partial(_digit, str(d), 40, "#ffffff", canvas=(40, 100), narrow=True)
    # Level buttons place their three stars 0.08 of the button picture's width apart (12 pt
    # at the buttons' 0.4), drawn at 0.3: 38 px keeps them apart.
    f["xg_star.png"] = lambda: _star(38, True)
    f["xg_star_bai.png"] = lambda: _star(38, False)
    # Shop.
    f["sc_sc_zi.png"] = lambda: word("SHOP", 40, "#ffffff")  # leaves room for "I HAVE" on its right
    f["sc_jgx.png"] = lambda: _divider(560)
    # Settings.
    f["sz_zi.png"] = lambda: word("SETTINGS", 46, "#ffffff")
    f["sz_dx_db.png"] = lambda: _tab(True)
    f["sz_wdx_db.png"] = lambda: _tab(False)
    f["sz_dx_xx_zi.png"] = lambda: word("OPTIONS", 30, "#ffffff")
    f["sz_wdx_xx_zi.png"] = lambda: word("OPTIONS", 30, BROWN, stroke="#ffffff")
    f["sz_dx_gy_zi.png"] = lambda: word("ABOUT", 30, "#ffffff")
    f["sz_wdx_gy_zi.png"] = lambda: word("ABOUT", 30, BROWN, stroke="#ffffff")
    f["sz_jgx.png"] = lambda: _divider(520)
    f["sz_an.png"] = lambda: pill(270, 88, UI["blue"])
    f["sz_fx_an.png"] = lambda: word("SHARE", 36, "#ffffff")
    f["sz_smg_an.png"] = lambda: _badge("+5", 62)
    f["sz_kq_db.png"] = lambda: _track(True)
    f["sz_gb_db.png"] = lambda: _track(False)
    f["sz_yy_zi.png"] = lambda: word("MUSIC", 34, BROWN, stroke="#ffffff")
    f["sz_yx_zi.png"] = lambda: word("SOUND", 34, BROWN, stroke="#ffffff")
    # Chapter panel decorations (the sheet is loaded by the panel; its frames are ours).
    f["tgmb_star.png"] = lambda: _star(90, True)
    f["tgmb_rose.png"] = lambda: _rose_icon(80)
    return f


def _ks_board() -> Canvas:
    cv = board(540, 200, fill="#ff9a3c", edge="#ffd23f", radius=30, inner=False)
    cv.rrect(22, 20, 540 - 56, 200 - 52, 20, fill="#ff7a45", stroke=shade("#ff7a45", -0.3),
             width=4)
    return cv


# The start panel's line: the right word's picture is centred on the board's middle height,
# the left word's 6.75 points (15 px) lower and the digits 4 points lower; each picture puts
# its text on the baseline 12.15 points (27 px at 0.45) under the board's middle, so the line
# stands on one baseline. The words' pictures share one width and their texts one ink width
# (the short "GO!" larger), so the number between them sits mid-board and so does the line.
KS_BASELINE = 68  # in the right word's picture, 82 px tall
KS_STROKE = 7


def _ks_word(text: str, fill: Color, align: str, size: float, lower_px: float) -> Canvas:
    w, h = 190, 82
    cv = Canvas(w, h)
    x = w - 18 if align == "right" else 18  # room between the words and a narrow "1"
    _on_baseline(cv, text, x, KS_BASELINE - lower_px, size, fill, width=KS_STROKE, align=align)
    return cv


def _ks_digit(d: int) -> Canvas:
    w, h = 44, 93
    cv = Canvas(w, h)
    baseline = h / 2 + (KS_BASELINE - 41) * 0.45 / 0.45 - 4 / 0.45
    _on_baseline(cv, str(d), w / 2, baseline, 64, UI["gold"], width=KS_STROKE,
                 font="DejaVu Sans Condensed")
    return cv


WIN_WORD = (150, 60)  # px; the digits' pictures are 28 x 60 at 0.4
WIN_BASELINE_PT = 7.4  # under the pictures' middle, for words (0.45) and digits (0.4) alike


def _win_word(text: str, align: str, ink_w: float = 116) -> Canvas:
    """One of the banner's two words, widened or narrowed to `ink_w` px so that both words end
    as far from the number: the line is centred on the banner."""
    w, h = WIN_WORD
    cv = Canvas(w, h)
    x = w - 6 if align == "right" else 6
    squeeze = ink_w / cv.text_width(text, 32)
    _on_baseline(cv, text, x, h / 2 + WIN_BASELINE_PT / 0.45, 32, "#ffffff", width=5,
                 align=align, squeeze=squeeze)
    return cv


def _win_digit(d: int) -> Canvas:
    w, h = 28, 60
    cv = Canvas(w, h)
    _on_baseline(cv, str(d), w / 2, h / 2 + WIN_BASELINE_PT / 0.4, 48, UI["gold"], width=5,
                 font="DejaVu Sans Condensed", squeeze=0.72)
    return cv


def _icon_keep(cv: Canvas, x: float, y: float, s: float) -> None:
    icon_play(cv, x + s * 0.15, y, s * 0.9)


def _icon_exit(cv: Canvas, x: float, y: float, s: float) -> None:
    """A door standing open with an arrow leaving through it: leave the game (the house means
    home, the level select, everywhere else)."""
    cv.rrect(x - s * 0.95, y - s * 1.0, s * 1.1, s * 2.0, s * 0.12, fill="#ffffff", stroke=OL,
             width=3)
    cv.poly([(x - s * 0.95, y - s * 1.0), (x - s * 0.3, y - s * 0.75), (x - s * 0.3, y + s * 1.2),
             (x - s * 0.95, y + s * 1.0)], fill="#8d5a3b", stroke=OL, width=3)
    cv.poly([(x - s * 0.05, y - s * 0.22), (x + s * 0.55, y - s * 0.22), (x + s * 0.55, y - s * 0.6),
             (x + s * 1.15, y), (x + s * 0.55, y + s * 0.6), (x + s * 0.55, y + s * 0.22),
             (x - s * 0.05, y + s * 0.22)], fill="#ffffff", stroke=OL, width=3)


def _ks_arm() -> Canvas:
    # A signal arm with a flag: hinged at its bottom-left corner, it swings up once.
    cv = Canvas(300, 70)
    cv.rrect(4, 34, 260, 30, 12, fill="#8d5a3b", stroke=OL, width=5)
    cv.circle(22, 49, 8, fill="#ffd23f", stroke=OL, width=3)
    cv.poly([(250, 4), (296, 18), (250, 34)], fill=UI["red"], stroke=OL, width=4)
    cv.line(250, 4, 250, 40, OL, 5)
    return cv


def _pause_board() -> Canvas:
    # The buttons stand 1.5 of their size from the middle (94 points to their outer edges):
    # 500 x 512 keeps every one 8 points or more inside the rim, the bottom one too, where the
    # frame is thickest.
    cv = board(500, 512, fill=CREAM, edge="#ffb830")
    return cv


def _corner_bouquet() -> Canvas:
    # Set against the board's right edge: the clear 36 px on the right keep the flowers off the
    # board's frame (26 px wide there).
    cv = Canvas(166, 130)
    for x, y in ((40, 50), (70, 36), (95, 58), (60, 70)):
        cv.line(65, 120, x, y, "#2f7d32", 5)
    for x, y in ((40, 50), (70, 36), (95, 58), (60, 70)):
        cv.circle(x, y, 17, fill=UI["rose"], stroke=OL, width=3)
        cv.ctx.new_sub_path()
        cv.ctx.arc(x, y, 8, 0.5, 4.6)
        cv._paint(None, UI["rose_dark"], 3)
    cv.poly([(45, 96), (85, 96), (75, 126), (55, 126)], fill="#ff8fc1", stroke=OL, width=4)
    return cv


def _rose_icon(d: float) -> Canvas:
    cv = Canvas(d, d)
    icon_rose(cv, d / 2, d / 2 - d * 0.08, d * 0.54)
    return cv


def _star(d: float, earned: bool) -> Canvas:
    cv = Canvas(d, d)
    star_icon(cv, d / 2, d / 2 + d * 0.02, d * 0.46, earned)
    return cv


def _divider(w: float) -> Canvas:
    cv = Canvas(w, 14)
    cv.rrect(2, 3, w - 4, 8, 4, fill=shade("#ffb830", -0.2))
    return cv


def _tab(selected: bool) -> Canvas:
    cv = Canvas(210, 74)
    color = UI["button"] if selected else "#f3e3c3"
    cv.rrect(4, 4, 202, 70, 22, fill=color, stroke=OL, width=5)
    if selected:
        cv.rrect(16, 10, 178, 16, 8, fill=mix(color, "#ffffff", 0.35))
    return cv


def _badge(text: str, d: float) -> Canvas:
    cv = Canvas(d, d)
    cv.star(d / 2, d / 2, d / 2 - 2, d * 0.36, n=10, fill=UI["red"], stroke=OL, width=3)
    cv.text(text, d / 2, d / 2, d * 0.3, "#ffffff", stroke=OL, width=2)
    return cv


def _track(on: bool) -> Canvas:
    cv = Canvas(220, 96)
    color = UI["green"] if on else UI["grey"]
    cv.rrect(4, 12, 212, 72, 36, fill=shade(color, -0.25), stroke=OL, width=5)
    cv.rrect(12, 20, 196, 56, 28, fill=color)
    cv.text("ON" if on else "OFF", 60 if on else 160, 48, 26, "#ffffff", stroke=OL, width=3)
    return cv


# --- plain pictures -------------------------------------------------------------------------
def _story(chapter: int) -> Canvas:
    """The chapter panel's story picture. The panel draws chapter 1 at 0.5 and the others at 0.6,
    between its title and its text, so chapter 1 is 440 x 218 and the others 370 x 176."""
    w, h = (440, 218) if chapter == 0 else (370, 176)
    k = h / 320.0
    p = CHAPTERS[chapter]
    cv = Canvas(w, h)
    cv.save()
    cv.translate((w - 520 * k) / 2, 0)
    cv.scale(k)
    cv.rrect(6, 6, 508, 308, 26, fill=p["sky_top"], stroke=OL, width=6)
    cv.ctx.rectangle(12, 12, 496, 296)
    cv.ctx.clip()
    cv.gradient_v(12, 12, 496, 296, p["sky_top"], p["sky_bottom"])
    cv.circle(420, 80, 40, fill=p["sun"])
    for x, hh in ((30, 140), (110, 90), (400, 120), (470, 80)):
        cv.rect(x, 308 - hh, 70, hh, fill=p["mid"])
    cv.rect(12, 270, 496, 40, fill=p["near"])
    # The target person in a big window, the hero below offering a bouquet.
    cv.rrect(250, 60, 150, 170, 12, fill="#8d5a3b", stroke=OL, width=5)
    cv.rect(264, 74, 122, 130, fill="#fff2b3", stroke=OL, width=3)
    cv.save()
    cv.ctx.rectangle(264, 74, 122, 130)
    cv.ctx.clip()
    bust(cv, TARGETS[chapter], 325, 204, s=1.5, arm=1.0, mood="happy")
    cv.restore()
    hero(cv, "zk", 150, 290, s=2.4, arm_l=20, arm_r=-150, mouth="open")
    cv.circle(186, 168, 12, fill=UI["rose"], stroke=OL, width=3)
    cv.circle(200, 180, 12, fill=UI["rose"], stroke=OL, width=3)
    for x, y, s in ((230, 60, 14), (420, 200, 12), (90, 80, 10)):
        cv.heart(x, y, s, fill="#ff5d8f", stroke=OL, width=2.5)
    cv.restore()
    return cv


def _title_background() -> Canvas:
    p = CHAPTERS[0]
    cv = Canvas(1080, 608)
    cv.gradient_v(0, 0, 1080, 608, p["sky_top"], p["sky_bottom"])
    for k, a in ((150, 0.2), (110, 0.35), (80, 1.0)):
        cv.circle(880, 140, k, fill=mix(p["sun"], p["sky_bottom"], 1 - a))
    for x, y in ((160, 120), (520, 90), (700, 200)):
        for dx, dy, r in ((-40, 10, 30), (0, 0, 40), (40, 10, 30)):
            cv.circle(x + dx, y + dy, r, fill="#ffffff")
    import numpy as np
    rng = np.random.default_rng(7)
    bx = 0.0
    while bx < 1080:
        bw, bh = rng.uniform(90, 160), rng.uniform(120, 260)
        cv.rect(bx, 608 - bh, bw, bh, fill=p["mid"])
        for r in range(int(bh // 40)):
            for c in range(int(bw // 36)):
                if rng.uniform() < 0.6:
                    cv.rrect(bx + 14 + c * 36, 608 - bh + 16 + r * 40, 18, 22, 4, fill=p["window"])
        bx += bw + rng.uniform(6, 20)
    # The game at a glance: a ring to ride, an arc of flight to the ledge the title figure
    # landed on (the figure is drawn by the game at about (678, 348) of this picture), and the
    # next ring beyond it. PLAY covers x 396-684, y 372-470 of this picture: nothing drawn
    # there but the city.
    cv.ring(200, 430, 62, 42, fill="#ff9a3c", stroke=OL, width=6)
    cv.curve([(200, 368), (440, 250), (640, 330)], "#ffffff", 6)
    cv.rrect(618, 338, 120, 22, 8, fill="#4aa8ff", stroke=OL, width=6)
    cv.ring(830, 420, 58, 40, fill="#4aa8ff", stroke=OL, width=6)
    for k in range(4):
        a = math.radians(45 + k * 90)
        cv.circle(830 + 49 * math.sin(a), 420 - 49 * math.cos(a), 4, fill="#ffffff")
    # Logo, right of the column of host buttons along the left edge (the notice button covers
    # x 60-160, y 8-108 of this picture, the more-games button y 178-278) and left of the title
    # figure (from x 588, y 216).
    cv.rrect(190, 34, 390, 140, 40, fill="#ff7a45", stroke=OL, width=8)
    cv.rrect(210, 46, 350, 32, 16, fill="#ffa274")
    cv.text("vmqotl", 385, 102, 92, "#ffffff", stroke=OL, width=9)
    cv.text("ring to ring, window to window", 385, 204, 24, "#ffffff", stroke=OL, width=4)
    return cv


def _tip() -> Canvas:
    """Level 1's hint, drawn at (W / 4.4, H / 3.3) and pulsing between 0.5 and 0.7 about the
    picture's centre. At that moment the ring the character rides is up and right of the
    centre and the ride reaches down to the centre's height, so the bubble hangs wholly below
    the centre (from 30 px under it) and only its tail rises, up and right toward the ride,
    stopping short of it at either scale."""
    cv = Canvas(340, 260)
    cx, cy = 170, 130
    top = cy + 30
    cv.rrect(6, top, 328, 92, 28, fill="#ffffffee", stroke=OL, width=5)
    cv.poly([(cx + 10, top + 3), (cx + 44, cy + 10), (cx + 42, top + 3)], fill="#ffffffee",
            stroke=OL, width=5)
    cv.rect(cx + 14, top - 3, 25, 10, fill="#ffffffee")
    cv.text("TAP", 150, top + 32, 40, UI["title"], stroke=OL, width=5)
    cv.text("to jump!", 150, top + 70, 28, BROWN, stroke="#ffffff", width=3)
    # A finger tapping.
    cv.rrect(262, top + 34, 28, 52, 13, fill="#ffd2a8", stroke=OL, width=4)
    for r in (12, 21):
        cv.ctx.new_sub_path()
        cv.ctx.arc(276, top + 30, r, math.pi * 1.15, math.pi * 1.85)
        cv._paint(None, UI["title"], 4)
    return cv


def _level_button(chapter: int) -> Canvas:
    """Open level: a tile in the chapter's colours. The game draws the number in its upper half
    and the stars along the bottom, so the tile itself stays plain."""
    p = CHAPTERS[chapter]
    cv = Canvas(160, 180)
    cv.rrect(6, 12, 148, 162, 30, fill=shade(p["near"], -0.3), stroke=OL, width=5)
    cv.rrect(6, 6, 148, 160, 30, fill=p["mid"], stroke=OL, width=5)
    cv.rrect(20, 14, 120, 22, 11, fill=mix(p["mid"], "#ffffff", 0.35))
    cv.rrect(24, 118, 112, 36, 18, fill=shade(p["mid"], -0.2))
    return cv


def _level_button_locked() -> Canvas:
    cv = Canvas(160, 180)
    cv.rrect(6, 12, 148, 162, 30, fill="#6f6960", stroke=OL, width=5)
    cv.rrect(6, 6, 148, 160, 30, fill="#a39c92", stroke=OL, width=5)
    icon_lock(cv, 80, 138, 20)
    return cv


def _dot(current: bool) -> Canvas:
    d = 40
    cv = Canvas(d, d)
    if current:
        cv.circle(d / 2, d / 2, 16, fill=UI["button"], stroke=OL, width=4)
    else:
        cv.circle(d / 2, d / 2, 11, fill="#ffffffcc", stroke=OL, width=3)
    return cv


def _square_button(color: Color, icon: Icon) -> Canvas:
    cv = Canvas(110, 110)
    cv.rrect(5, 11, 100, 94, 24, fill=shade(color, -0.35), stroke=OL, width=5)
    cv.rrect(5, 5, 100, 94, 24, fill=color, stroke=OL, width=5)
    cv.rrect(18, 12, 74, 18, 9, fill=mix(color, "#ffffff", 0.35))
    icon(cv, 55, 52, 26)
    return cv


def _icon_megaphone(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.poly([(x - s, y - s * 0.3), (x + s * 0.6, y - s), (x + s * 0.6, y + s),
             (x - s, y + s * 0.3)], fill="#ffffff", stroke=OL, width=3)
    cv.rect(x - s * 0.7, y + s * 0.2, s * 0.4, s * 0.8, fill="#ffffff", stroke=OL, width=3)


def _icon_compass(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.circle(x, y, s, fill="#ffffff", stroke=OL, width=3)
    cv.poly([(x, y - s * 0.8), (x + s * 0.25, y), (x, y + s * 0.8), (x - s * 0.25, y)],
            fill=UI["red"], stroke=OL, width=2)


def _icon_gear(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.star(x, y, s, s * 0.72, n=8, fill="#ffffff", stroke=OL, width=3)
    cv.circle(x, y, s * 0.35, fill=UI["blue"], stroke=OL, width=3)


def _icon_shirt(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.poly([(x - s * 0.4, y - s), (x - s, y - s * 0.6), (x - s * 0.7, y - s * 0.1),
             (x - s * 0.45, y - s * 0.25), (x - s * 0.45, y + s), (x + s * 0.45, y + s),
             (x + s * 0.45, y - s * 0.25), (x + s * 0.7, y - s * 0.1), (x + s, y - s * 0.6),
             (x + s * 0.4, y - s), (x, y - s * 0.7)], fill="#ffffff", stroke=OL, width=3)


def _power_panel() -> Canvas:
    cv = board(560, 400, fill=CREAM, edge="#ff7a8a")
    cv.text("HEARTS", 280, 58, 40, "#ffffff", stroke=OL, width=5)
    cv.heart(130, 210, 70, fill="#ff4f6d", stroke=OL, width=6)
    cv.ellipse(95, 180, 16, 10, fill="#ffb3c1")
    cv.text("+", 130, 212, 64, "#ffffff", stroke=OL, width=6)
    cv.text("Roses buy hearts", 150, 340, 22, BROWN, stroke="#ffffff", width=3)
    return cv


def _buy_button(text: str, price: int) -> Canvas:
    """The refill board sets its buttons' middles 0.1125 of the board's width in from its
    right edge: 200 px wide they end 6 points inside the board's rim, still inside it while a
    refused press shakes them 4 points."""
    cv = pill(200, 90, UI["green"])
    icon_heart(cv, 36, 42, 20)
    cv.text(text, 118, 30, 24, "#ffffff", stroke=OL, width=3.5)
    icon_rose(cv, 90, 60, 13)
    cv.text(str(price), 108, 61, 23, UI["gold"], stroke=OL, width=3.5, align="left")
    return cv


def _unlock_board(title: str, lines: Sequence[str], icon: bool = True) -> Canvas:
    cv = board(560, 380, fill=CREAM, edge="#9b8cff")
    cv.text(title, 280, 60, 36, "#ffffff", stroke=OL, width=5)
    if icon:
        icon_lock(cv, 280, 160, 46, color=UI["gold"])
    for i, l in enumerate(lines):
        cv.text(l, 280, 262 + i * 38, 26, BROWN, stroke="#ffffff", width=3)
    return cv


def _unlock_tip() -> Canvas:
    cv = Canvas(460, 130)
    cv.rrect(6, 6, 448, 118, 24, fill="#ffe9a0", stroke=OL, width=4)
    # The star count ("30", "60", "90") is drawn by the game right of centre, 12 points up.
    cv.text("NEED", 210, 38, 30, BROWN, stroke="#ffffff", width=3, align="right")
    star_icon(cv, 350, 38, 22)
    cv.text("stars from chapter levels", 230, 92, 24, BROWN, stroke="#ffffff", width=3)
    return cv


def _shop_board() -> Canvas:
    """700 x 540: wide enough that the rose count right of "I HAVE" ends inside the border, short
    of the close button on the corner, and tall enough for the cards with their buttons."""
    return board(700, 540, fill=CREAM, edge="#4aa8ff")


def _status(text: str, color: Color) -> Canvas:
    cv = Canvas(190, 64)
    cv.rrect(4, 4, 182, 56, 28, fill=color, stroke=OL, width=4)
    cv.text(text, 95, 32, 28, "#ffffff", stroke=OL, width=4)
    return cv


def _price_tag() -> Canvas:
    cv = Canvas(190, 64)
    cv.rrect(4, 4, 182, 56, 28, fill="#ffffff", stroke=OL, width=4)
    icon_rose(cv, 38, 30, 16)
    cv.text("1000", 112, 32, 30, UI["rose"], stroke=OL, width=3)
    return cv


def _tick(cv: Canvas, x: float, y: float, s: float) -> None:
    cv.circle(x, y, s, fill=UI["green"], stroke=OL, width=3)
    cv.poly([(x - s * 0.5, y), (x - s * 0.12, y + s * 0.42), (x + s * 0.55, y - s * 0.45)],
            stroke="#ffffff", width=4, close=False)


def _chosen_marker() -> Canvas:
    # The tick takes the pill's icon slot, so it sits beside the word, not on a letter.
    return pill(190, 76, UI["gold"], "CHOSEN", 21,
                icon=lambda cv, x, y, s: _tick(cv, x + 2, y, s * 0.62))


def _about(alt: bool) -> Canvas:
    cv = board(540, 320, fill=CREAM, edge="#ffb830")
    cv.text("vmqotl", 270, 70, 48, UI["title"], stroke=OL, width=5)
    lines = ["Tap to leap from ring to ring.", "Pick roses, reach the window!",
             "Made by the vmqotl studio."]
    if alt:
        lines[2] = "Thanks for playing!"
    for i, l in enumerate(lines):
        cv.text(l, 270, 140 + i * 42, 26, BROWN, stroke="#ffffff", width=3)
    return cv


def _extreme_panel() -> Canvas:
    return board(680, 520, fill="#efe9ff", edge="#9b6bff")


def _grade(text: str) -> Canvas:
    """A run box: its word from one left edge in both boxes, the count (set by the game 28
    points from the right, a little under the picture's middle) on the body's middle."""
    cv = Canvas(330, 56)
    cv.rrect(4, 3, 322, 52, 26, fill="#ffffff", stroke=OL, width=4)
    cv.text(text, 30, 29, 24, "#9b6bff", stroke=OL, width=2.5, align="left")
    return cv


def _gif_frame(i: int) -> Canvas:
    """Title figure: the first character bouncing and waving, 18 frames (4.5 s)."""
    cv = Canvas(300, 440)
    t = (i - 1) / 18.0
    bounce = abs(math.sin(t * 2 * math.pi * 2))
    wave = math.sin(t * 2 * math.pi * 3)
    cv.ellipse(150, 428, 70 - 20 * bounce, 10, fill="#00000030")
    hero(cv, "zk", 150, 424 - 40 * bounce, s=5.0, arm_l=20 + 10 * bounce,
         arm_r=-150 - 25 * wave, leg_l=6 + 10 * bounce, leg_r=-6 - 10 * bounce,
         squash=1.0 - 0.06 * (1 - bounce), mouth="open" if i % 6 < 3 else "smile")
    return cv


def generate() -> None:
    with open(MANIFEST, encoding="utf-8") as f:
        manifest = json.load(f)
    builders = frame_builders()
    sheets: dict[str, list[str]] = {}
    for fr in manifest["frames"]:
        for sheet in fr["in_any_of"]:
            sheets.setdefault(sheet, []).append(fr["name"])
    sheets.setdefault("res/fiveStage/QZRT_XM_TGMB.plist", []).extend(
        ["tgmb_star.png", "tgmb_rose.png"])
    cache: dict[str, Image] = {}
    for sheet, names in sheets.items():
        if not all(n in builders for n in names):
            continue  # object and character sheets are written by their own modules
        frames = []
        for n in names:
            if n not in cache:
                cache[n] = builders[n]().array()
            frames.append((n, cache[n]))
        save_sheet(sheet[len("res/"):], frames)

    # HUD and level-select counters.
    # The level select centres a 4-digit count at 73.5 pt and the pill at 67.5 pt: 220 px
    # leaves room between the icon and "5000". The heart pill keeps its right edge where the
    # game puts it and reaches further left, under the heart and a "2:29" countdown.
    save_png("image/stage/btnRoseCount.png", counter_pill(220, 64, icon=icon_rose, icon_r=22))
    save_png("image/stage/btnHeartCount.png", counter_pill(280, 64))
    # The extreme HUD counts the level being played (1 in the first); its game over counts
    # the levels cleared ("THIS RUN 0"): the counter says which.
    save_png("image/stage/picDayCount.png", counter_pill(220, 64, label="LEVEL"))
    save_png("image/stage/picGetRose.png", counter_pill(220, 64, icon=icon_rose,
                                                        color="#ffe0e6"))
    save_png("image/Pause/btnPause.png", round_button(84, UI["button"], icon_pause))
    save_png("image/stage/btnBack.png", round_button(100, UI["blue"], icon_back))
    save_png("image/stage/btn_home.png", round_button(104, UI["blue"], icon_home))
    # Win, game-over and chapter panels.
    # The win panel sets the two rose counts and the slash between them 0.05 of this board's
    # width apart: at 760 px two-digit counts keep clear of the slash.
    save_png("jsgk_db.png", board(760, 500, fill=CREAM, edge="#ffb830"))
    save_png("image/JSBM/jsmb_title.png", ribbon(680, 130, "#ff7a45", band_up=0.12, badge=True))
    # The chapter board comes down over the win board: its banner has the win banner's size and
    # band, so the win banner's tails do not show beside it.
    save_png("image/JSBM/jsmb_title2.png",
             ribbon(680, 130, "#5cc46a", "CHAPTER CLEAR!", 40, band_up=0.12))
    save_png("image/over/fail_title.png", ribbon(600, 130, "#8a8278", "TRY AGAIN", 46))
    save_png("image/over/extreme_title_fail.png", ribbon(600, 130, "#9b6bff", "GAME OVER", 46))
    fail_lines = {"woman": "She is still waiting for you!",
                  "girl": "The little girl waits for her rose!",
                  "elder": "Grandpa is still at his window!",
                  "gay": "He is still waiting for you!"}
    for who in TARGETS:
        save_png(f"image/over/fail_{who}.png", text_picture([fail_lines[who]], 30))
    save_png("image/over/extreme_panel.png", _extreme_panel())
    # The run boxes stack under the failure picture, each 0.45 of its height below the last;
    # 56 px tall they end above the home and retry buttons.
    save_png("image/over/extreme_grade_current.png", _grade("THIS RUN"))
    save_png("image/over/extreme_grade_history.png", _grade("BEST"))
    save_png("image/over/extreme_new.png", _badge("NEW!", 120))
    chapter_lines = ["She got her roses - on to the girl!",
                     "The girl is happy - grandpa is next!",
                     "Grandpa smiles - one more window!",
                     "Every window reached. The end!"]
    for c in range(1, 5):
        # The panel stacks the text (at 2 x 0.45 of its height above the board's bottom) over
        # the button (at 0.45 of its height): both 70 px tall so they touch without overlapping.
        save_png(f"image/JSBM/chapter_btn_{c}.png",
                 pill(260, 70, UI["green"] if c < 4 else UI["button"],
                      "NEXT CHAPTER" if c < 4 else "THE END", 24))
        line = text_picture([chapter_lines[c - 1]], 28)
        txt = Canvas(line.w, 70)
        txt.paint_canvas(line, 0, (70 - line.h) / 2)
        save_png(f"image/JSBM/chapter_txt_{c}.png", txt)
        save_png(f"image/JSBM/chapter_story_{c}.png", _story(c - 1))
    save_png("tip.png", _tip())
    # Stamina refill panel.
    save_png("image/BCTL/power_panel.png", _power_panel())
    save_png("image/BCTL/btn_power_buy1.png", _buy_button("+1", 20))
    save_png("image/BCTL/btn_power_buy2.png", _buy_button("FULL", 100))
    # Title screen.
    save_png("image/start/bg_main.png", _title_background())
    save_png("image/start/btnMode1.png", pill(320, 110, UI["green"], "PLAY", 50))
    # The endless button hangs 0.53 of its own height under PLAY when unlocked: at 84 px tall
    # its lower edge stays on screen. The padlock takes the pill's icon slot, left of the word.
    save_png("image/start/btnMode2.png", pill(320, 84, "#9b6bff", "ENDLESS", 38))
    save_png("image/start/btnMode2Lock.png",
             pill(320, 84, UI["grey"], "ENDLESS", 36,
                  icon=lambda cv, x, y, s: icon_lock(cv, x + 6, y + s * 0.35, s * 1.2)))
    save_png("image/start/btn_gongao.png", _square_button("#ff7a45", _icon_megaphone))
    save_png("image/start/btn_faxian.png", _square_button("#4aa8ff", _icon_compass))
    save_png("image/start/btn_config.png", _square_button("#8a8278", _icon_gear))
    save_png("image/start/btn_cloth.png", _square_button("#ff5d8f", _icon_shirt))
    dot = Canvas(16, 16)
    dot.circle(8, 8, 6.5, fill=UI["red"], stroke="#ffffff", width=2)
    save_png("image/start/redDot.png", dot)
    save_sheet("image/start/gif.plist", [(f"gif_{i}.png", _gif_frame(i).array())
                                         for i in range(1, 19)])
    # The desktop's quit question: a board and two answer pills in the panels' look, the
    # answers' icons in the pills (their words are the game's own font, set right of them).
    save_png("image/quit/board.png", board(756, 290, fill=CREAM, edge="#ffb830"))
    save_png("image/quit/btn_keep.png", pill(311, 89, UI["green"], icon=_icon_keep))
    save_png("image/quit/btn_quit.png", pill(311, 89, UI["red"], icon=_icon_exit))
    # Level select.
    for c, who in enumerate(TARGETS):
        save_png(f"selectButton_2_{who}.png", _level_button(c))
    save_png("selectButton_lock.png", _level_button_locked())
    save_png("select_circle_1.png", _dot(False))
    save_png("select_circle_2.png", _dot(True))
    # Unlock notices.
    save_png("image/jiesuo/unlock_panel.png",
             _unlock_board("CHAPTER LOCKED", ["Earn more stars", "to open the next chapter."],
                           icon=False))
    save_png("image/jiesuo/unlock_tip.png", _unlock_tip())
    save_png("image/jiesuo/unlock_panel1.png",
             _unlock_board("LEVEL LOCKED", ["Clear the level before it", "to open this one."]))
    save_png("image/jiesuo/unlock_panel2.png",
             _unlock_board("ENDLESS MODE", ["Win level 48", "to play without end."]))
    # Character shop.
    save_png("image/shop/sc_db.png", _shop_board())
    # The shop spaces three tabs across the board: 180 px leaves a gap inside its border.
    tab = Canvas(180, 74)
    tab.rrect(4, 4, 172, 66, 22, fill=UI["button"], stroke=OL, width=5)
    tab.rrect(16, 10, 148, 16, 8, fill=mix(UI["button"], "#ffffff", 0.35))
    tab.text("HEROES", 90, 38, 28, "#ffffff", stroke=OL, width=4)
    save_png("image/shop/btn_shop_cloth_pressed.png", tab)
    # The caption is placed 0.45 of its size right of and below the board's top centre and the
    # count starts at its right edge: 130 x 150 puts the words right of the title, below the
    # close button's reach, and the count inside the board. The words sit mid-picture, on the
    # count's line.
    caption = Canvas(130, 150)
    caption.text("I HAVE", 65, 75, 24, BROWN, stroke="#ffffff", width=4)
    save_png("image/shop/txtIHave.png", caption)
    save_png("image/shop/shop_cloth_choose.png", _chosen_marker())
    save_png("image/shop/btn_cloth_choose.png", pill(190, 76, UI["green"], "CHOOSE", 28))
    save_png("image/shop/btn_cloth_buy.png", pill(190, 76, UI["button"], "BUY", 30))
    save_png("image/shop/shop_cloth_price.png", _price_tag())
    save_png("image/shop/shop_cloth_buy2.png", _status("OWNED", UI["green"]))
    save_png("image/shop/shop_cloth_buy4.png", _status("OWNED", UI["green"]))
    for k in ("zk", "bfx", "szj"):
        card = Canvas(190, 220)
        card.rrect(6, 6, 178, 208, 26, fill="#ffffff", stroke=OL, width=4)
        card.rrect(6, 6, 178, 70, 26, fill=mix(UI["blue"], "#ffffff", 0.6))
        card.ctx.save()
        card.ctx.translate(95 - 64 * 1.25, 8)
        card.ctx.scale(2.5, 2.5)
        card.paint_canvas(stand(k), 0, 0)
        card.ctx.restore()
        save_png(f"image/shop/card_{k}.png", card)
    # Settings.
    save_png("db_1.png", board(600, 420, fill=CREAM, edge="#ffb830"))
    header = Canvas(620, 110)
    header.rrect(4, 4, 612, 102, 34, fill="#ff7a45", stroke=OL, width=6)
    header.rrect(24, 14, 572, 26, 13, fill="#ffa274")
    save_png("db_1_1.png", header)
    save_png("image/config/about.png", _about(False))
    save_png("image/config/about2.png", _about(True))
