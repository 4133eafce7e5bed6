"""Bitmap fonts (BMFont text format + one page picture) rendered from Debian's free fonts:
DejaVu Sans Bold for Latin and digits, Noto Sans CJK SC Bold for the CJK characters."""
import numpy as np

from .arrays import Image
from .canvas import RGBA

from . import png
from .canvas import Canvas
from .out import res_path, written
from .sheet import PAD, _pack, trim

LINE_H = 100  # the line the glyphs are rendered in
LINE_BOX = 54  # the line height written to the font: a label's content height
SIZE = 84
CHARS = " 0123456789:/+-x%满"
LATIN = "DejaVu Sans"
CJK = "Noto Sans CJK SC"


def _glyph(ch: str, fill: RGBA, stroke: RGBA) -> tuple[Image, int, int, int]:
    font = CJK if ord(ch) > 0x2000 else LATIN
    probe = Canvas(4, 4)
    c = probe.ctx
    import cairo
    c.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(SIZE)
    adv = c.text_extents(ch)[4]
    c.select_font_face(LATIN, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ascent = c.font_extents()[0]
    # One baseline for every glyph (the Latin font's), so that the digits sit mid-line.
    base = int(round((LINE_H + ascent * 0.72) / 2))
    pad = 8
    cv = Canvas(int(adv) + 2 * pad, LINE_H)
    cc = cv.ctx
    cc.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cc.set_font_size(SIZE)
    cc.move_to(pad, base)
    cc.text_path(ch)
    cc.set_source_rgba(*stroke)
    cc.set_line_width(10)
    cc.stroke_preserve()
    cc.set_source_rgba(*fill)
    cc.fill()
    return cv.array(), pad, int(round(adv)), base


def make_font(rel_fnt: str, face_name: str, fill: RGBA, stroke: RGBA, chars: str = CHARS) -> None:
    # Every line is centred on the digits' middle, whichever characters the font holds.
    zero, _, zero_y = trim(_glyph("0", fill, stroke)[0])
    digit_mid = zero_y + zero.shape[0] / 2
    glyphs: list[tuple[str, Image, int, int, int]] = []
    base = 0
    for ch in chars:
        img, pad, adv, base = _glyph(ch, fill, stroke)
        if ch == " ":
            glyphs.append((ch, np.zeros((1, 1, 4), np.uint8), 0, 0, adv))
            continue
        t, tx, ty = trim(img)
        if ord(ch) > 0x2000:
            # Centre CJK characters on the digits' middle rather than on their own baseline.
            ty = int(round(digit_mid - t.shape[0] / 2))
        glyphs.append((ch, t, tx - pad, ty, adv + 2))
    # The screens place labels from their content height (one line box): a box of 54 px centres
    # a label on the counters it sits on. The glyphs are taller than the box and centred on it
    # (negative y offsets), which BMFont allows.
    shift = int(round(digit_mid - LINE_BOX / 2))
    glyphs = [(ch, img, xo, yo - shift if ch != " " else 0, adv)
              for ch, img, xo, yo, adv in glyphs]
    base -= shift
    sizes = [(g[1].shape[1], g[1].shape[0]) for g in glyphs]
    pos, w, h = _pack(sizes, 512)
    w = max(w, 1)
    atlas = np.zeros((h, w, 4), np.uint8)
    page = rel_fnt.rsplit("/", 1)[-1].replace(".fnt", ".png")
    lines = [f'info face="{face_name}" size={SIZE} bold=1 italic=0 charset="" unicode=1 '
             f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={PAD},{PAD} outline=0',
             f"common lineHeight={LINE_BOX} base={base} scaleW={w} scaleH={h} pages=1 packed=0 "
             f"alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4",
             f'page id=0 file="{page}"',
             f"chars count={len(glyphs)}"]
    for (ch, img, xo, yo, adv), (px, py) in zip(glyphs, pos):
        gh, gw = img.shape[:2]
        if ch == " ":
            gw = gh = 0
        else:
            atlas[py:py + gh, px:px + gw] = img
        lines.append(f"char id={ord(ch):<5} x={px:<5} y={py:<5} width={gw:<5} height={gh:<5} "
                     f"xoffset={xo:<5} yoffset={yo:<5} xadvance={adv:<5} page=0  chnl=15")
    lines.append("")
    png.write_png(res_path(rel_fnt.replace(".fnt", ".png")), atlas)
    with open(res_path(rel_fnt), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    written[rel_fnt] = "font"
    written[rel_fnt.replace(".fnt", ".png")] = "atlas"


def generate() -> None:
    make_font("num/numBlack.fnt", "vmqotl numbers dark", (0.24, 0.15, 0.09, 1), (1, 1, 1, 1))
    make_font("num/numRed.fnt", "vmqotl numbers red", (0.91, 0.2, 0.3, 1), (1, 1, 1, 1))
    # The desktop's own texts (the quit question and its buttons): printable ASCII, white on a
    # dark outline so it reads on any board colour.
    make_font("fonts/dialog.fnt", "vmqotl dialog", (1, 1, 1, 1), (0.15, 0.1, 0.08, 1),
              chars="".join(chr(c) for c in range(32, 127)))
