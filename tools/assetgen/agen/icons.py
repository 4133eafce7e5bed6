"""The game's icon: the hicolor PNG sizes a Linux menu asks for and one scalable SVG, and the
browser game's icons (platform/web/icons/: the page's favicon, the web app manifest's icons and
its maskable one, whose drawing keeps inside the safe circle a phone's launcher may cut to).

One drawing, made on a 256-unit square and scaled: a sky-blue tile, the rotating ring with its
launch arrow, the hero's head riding it and the goal window's star. Written to
cmake/desktop/icons/hicolor/<size>x<size>/apps/vmqotl.png and .../scalable/apps/vmqotl.svg,
which cmake/install.cmake installs.
"""
import io
import os
import re

import cairo

from . import out, palette
from .canvas import Canvas, rgba

SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
ICON_DIR = os.path.join("cmake", "desktop", "icons", "hicolor")
WEB_DIR = os.path.join("platform", "web", "icons")
WEB_SIZES = [32, 192, 512]
# A maskable icon's content stays within the central circle of 80 % of its width.
MASKABLE_SCALE = 0.72
UNITS = 256.0


def _draw(c: Canvas) -> None:
    ui = palette.UI
    sky = palette.CHAPTERS[0]
    edge = palette.OUTLINE
    # The tile: a rounded square with a soft sky gradient, so the icon reads on light and dark
    # menus alike.
    ctx = c.ctx
    ctx.new_path()
    r, x0, y0, w = 44, 8, 8, 240
    ctx.arc(x0 + w - r, y0 + r, r, -1.5708, 0)
    ctx.arc(x0 + w - r, y0 + w - r, r, 0, 1.5708)
    ctx.arc(x0 + r, y0 + w - r, r, 1.5708, 3.1416)
    ctx.arc(x0 + r, y0 + r, r, 3.1416, 4.7124)
    ctx.close_path()
    grad = cairo.LinearGradient(0, y0, 0, y0 + w)
    grad.add_color_stop_rgba(0, *rgba(sky["sky_top"]))
    grad.add_color_stop_rgba(1, *rgba(sky["sky_bottom"]))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgba(edge))
    ctx.set_line_width(8)
    ctx.stroke()
    # The goal window's star, top right.
    c.star(196, 62, 30, 13, fill=ui["gold"], stroke=edge, width=6)
    # The ring: a thick band in the accent colour with a darker quarter showing it turns.
    c.ring(118, 142, 82, 56, fill=sky["accent"], stroke=edge, width=7)
    c.arc_band(118, 142, 79, 59, 200, 290, fill=ui["red_dark"])
    # The launch arrow leaving the ring towards the star.
    c.line(160, 100, 178, 82, edge, 14)
    c.poly([(190, 70), (160, 78), (182, 100)], fill=edge, stroke=edge, width=6)
    # The hero's head on top of the ring.
    c.circle(118, 70, 34, fill="#ffd9b0", stroke=edge, width=7)
    c.wedge(118, 70, 34, -90, 90, fill="#6b3f22", stroke=edge, width=7)
    c.circle(106, 78, 5, fill=edge)
    c.circle(130, 78, 5, fill=edge)


def _png(size: int, maskable: bool = False) -> bytes:
    c = Canvas(size, size)
    if maskable:
        # Full bleed: the sky fills the square, the drawing sits smaller in its middle.
        sky = palette.CHAPTERS[0]
        grad = cairo.LinearGradient(0, 0, 0, size)
        grad.add_color_stop_rgba(0, *rgba(sky["sky_top"]))
        grad.add_color_stop_rgba(1, *rgba(sky["sky_bottom"]))
        c.ctx.set_source(grad)
        c.ctx.paint()
        c.ctx.translate(size * (1 - MASKABLE_SCALE) / 2, size * (1 - MASKABLE_SCALE) / 2)
        c.scale(size * MASKABLE_SCALE / UNITS)
    else:
        c.scale(size / UNITS)
    _draw(c)
    buf = io.BytesIO()
    c.surface.write_to_png(buf)
    return buf.getvalue()


def _svg() -> bytes:
    buf = io.BytesIO()
    surface = cairo.SVGSurface(buf, UNITS, UNITS)
    surface.set_document_unit(cairo.SVGUnit.PX)
    c = Canvas.__new__(Canvas)
    c.w = c.h = int(UNITS)
    c.surface = surface
    c.ctx = cairo.Context(surface)
    c.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    c.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    _draw(c)
    surface.finish()
    # cairo names the drawing group after a process-wide surface counter, which depends on what
    # else this run drew first; a fixed name keeps the file the same whichever modules ran.
    return re.sub(rb'id="surface\d+"', b'id="surface1"', buf.getvalue())


def _write(rel: str, data: bytes, folder: str = ICON_DIR) -> None:
    with open(out.out_path(os.path.join(folder, rel)), "wb") as f:
        f.write(data)


def generate() -> None:
    for size in SIZES:
        _write(f"{size}x{size}/apps/vmqotl.png", _png(size))
    _write("scalable/apps/vmqotl.svg", _svg())
    for size in WEB_SIZES:
        _write(f"icon-{size}.png", _png(size), WEB_DIR)
    _write("maskable-512.png", _png(512, maskable=True), WEB_DIR)
