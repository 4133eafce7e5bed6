"""Cairo drawing helpers shared by every picture module.

Coordinates inside a Canvas are pixels, y down (cairo's convention). Colours are '#rrggbb' or
'#rrggbbaa' strings or (r, g, b[, a]) floats.
"""
import math
from collections.abc import Sequence
from typing import Optional, Union

import cairo
import numpy as np

from .arrays import Image

# '#rrggbb', '#rrggbbaa' or (r, g, b[, a]) in 0..1.
Color = Union[str, Sequence[float]]
RGBA = tuple[float, ...]
Point = tuple[float, float]


def rgba(c: Color) -> RGBA:
    if isinstance(c, str):
        c = c.lstrip("#")
        vals = [int(c[i:i + 2], 16) / 255.0 for i in range(0, len(c), 2)]
        if len(vals) == 3:
            vals.append(1.0)
        return tuple(vals)
    if len(c) == 3:
        return (c[0], c[1], c[2], 1.0)
    return tuple(c)


def mix(a: Color, b: Color, t: float) -> RGBA:
    a, b = rgba(a), rgba(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c: Color, k: float) -> RGBA:
    """k < 0 darkens towards black, k > 0 lightens towards white."""
    return mix(c, "#000000" if k < 0 else "#ffffff", abs(k))


# Pixels per picture unit: 1 for the pictures the game names; the finer set for large windows
# (out.DETAIL) draws the same pictures with more pixels (see set_detail).
_detail = 1.0


def set_detail(k: float) -> None:
    """Draw every Canvas made from now on with k pixels per unit: the drawing code keeps its
    coordinates (w, h and everything drawn stay in units), the picture gets round(w * k) x
    round(h * k) pixels."""
    global _detail
    _detail = float(k)


def detail() -> float:
    return _detail


class Canvas:
    def __init__(self, w: float, h: float) -> None:
        self.w, self.h = int(w), int(h)
        self.pw = max(1, int(round(self.w * _detail)))
        self.ph = max(1, int(round(self.h * _detail)))
        # A picture's pixels; the icon's scalable form draws the same calls on an SVG surface.
        self.surface: cairo.Surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        if self.pw != self.w or self.ph != self.h:
            self.ctx.scale(self.pw / max(1, self.w), self.ph / max(1, self.h))

    def paint_canvas(self, other: "Canvas", x: float, y: float) -> None:
        """Paints `other` with its top-left corner at (x, y) units, pixel for pixel when both
        are drawn at the same detail."""
        c = self.ctx
        c.save()
        c.translate(x, y)
        c.scale(other.w / other.pw if other.pw else 1, other.h / other.ph if other.ph else 1)
        c.set_source_surface(other.surface, 0, 0)
        c.paint()
        c.restore()

    # --- state -----------------------------------------------------------------------------
    def save(self) -> "Canvas":
        self.ctx.save()
        return self

    def restore(self) -> "Canvas":
        self.ctx.restore()
        return self

    def translate(self, x: float, y: float) -> "Canvas":
        self.ctx.translate(x, y)
        return self

    def rotate(self, deg: float) -> "Canvas":
        self.ctx.rotate(math.radians(deg))
        return self

    def scale(self, sx: float, sy: Optional[float] = None) -> "Canvas":
        self.ctx.scale(sx, sx if sy is None else sy)
        return self

    # --- paint -------------------------------------------------------------------------------
    def _paint(self, fill: Optional[Color] = None, stroke: Optional[Color] = None,
               width: float = 0) -> None:
        c = self.ctx
        if fill is not None:
            c.set_source_rgba(*rgba(fill))
            if stroke is not None and width > 0:
                c.fill_preserve()
            else:
                c.fill()
        if stroke is not None and width > 0:
            c.set_source_rgba(*rgba(stroke))
            c.set_line_width(width)
            c.stroke()
        c.new_path()

    def fill_all(self, color: Color) -> None:
        self.ctx.set_source_rgba(*rgba(color))
        self.ctx.paint()

    def gradient_v(self, x: float, y: float, w: float, h: float, top: Color, bottom: Color) -> None:
        g = cairo.LinearGradient(0, y, 0, y + h)
        g.add_color_stop_rgba(0, *rgba(top))
        g.add_color_stop_rgba(1, *rgba(bottom))
        self.ctx.rectangle(x, y, w, h)
        self.ctx.set_source(g)
        self.ctx.fill()

    def rect(self, x: float, y: float, w: float, h: float, fill: Optional[Color] = None,
             stroke: Optional[Color] = None, width: float = 0) -> None:
        self.ctx.rectangle(x, y, w, h)
        self._paint(fill, stroke, width)

    def rrect(self, x: float, y: float, w: float, h: float, r: float, fill: Optional[Color] = None,
              stroke: Optional[Color] = None, width: float = 0) -> None:
        c = self.ctx
        r = max(0, min(r, w / 2, h / 2))
        c.new_sub_path()
        c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()
        self._paint(fill, stroke, width)

    def circle(self, x: float, y: float, r: float, fill: Optional[Color] = None,
               stroke: Optional[Color] = None, width: float = 0) -> None:
        self.ctx.new_sub_path()
        self.ctx.arc(x, y, r, 0, 2 * math.pi)
        self._paint(fill, stroke, width)

    def ellipse(self, x: float, y: float, rx: float, ry: float, fill: Optional[Color] = None,
                stroke: Optional[Color] = None, width: float = 0) -> None:
        c = self.ctx
        c.save()
        c.translate(x, y)
        c.scale(rx, ry)
        c.new_sub_path()
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        self._paint(fill, stroke, width)

    def ring(self, x: float, y: float, r_out: float, r_in: float, fill: Optional[Color] = None,
             stroke: Optional[Color] = None, width: float = 0) -> None:
        c = self.ctx
        c.new_sub_path()
        c.arc(x, y, r_out, 0, 2 * math.pi)
        c.new_sub_path()
        c.arc_negative(x, y, r_in, 2 * math.pi, 0)
        self._paint(fill, stroke, width)

    def arc_band(self, x: float, y: float, r_out: float, r_in: float, a0: float, a1: float,
                 fill: Optional[Color] = None, stroke: Optional[Color] = None,
                 width: float = 0) -> None:
        """Band between two radii from angle a0 to a1 (degrees clockwise from up)."""
        c = self.ctx
        t0, t1 = math.radians(a0 - 90), math.radians(a1 - 90)
        c.new_sub_path()
        c.arc(x, y, r_out, t0, t1)
        c.arc_negative(x, y, r_in, t1, t0)
        c.close_path()
        self._paint(fill, stroke, width)

    def wedge(self, x: float, y: float, r: float, a0: float, a1: float,
              fill: Optional[Color] = None, stroke: Optional[Color] = None,
              width: float = 0) -> None:
        c = self.ctx
        c.move_to(x, y)
        c.arc(x, y, r, math.radians(a0 - 90), math.radians(a1 - 90))
        c.close_path()
        self._paint(fill, stroke, width)

    def poly(self, pts: Sequence[Point], fill: Optional[Color] = None,
             stroke: Optional[Color] = None, width: float = 0, close: bool = True) -> None:
        c = self.ctx
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        if close:
            c.close_path()
        self._paint(fill, stroke, width)

    def line(self, x0: float, y0: float, x1: float, y1: float, color: Color, width: float) -> None:
        self.ctx.move_to(x0, y0)
        self.ctx.line_to(x1, y1)
        self._paint(None, color, width)

    def curve(self, pts: Sequence[Point], color: Color, width: float) -> None:
        """Smooth open path through control points (quadratic-ish via cubic Béziers)."""
        c = self.ctx
        c.move_to(*pts[0])
        if len(pts) == 2:
            c.line_to(*pts[1])
        else:
            for i in range(1, len(pts) - 1):
                x0, y0 = pts[i]
                x1, y1 = pts[i + 1]
                mx, my = (x0 + x1) / 2, (y0 + y1) / 2
                if i == len(pts) - 2:
                    mx, my = x1, y1
                c.curve_to(x0, y0, x0, y0, mx, my)
        self._paint(None, color, width)

    def blob(self, pts: Sequence[Point], fill: Optional[Color] = None,
             stroke: Optional[Color] = None, width: float = 0) -> None:
        """Closed smooth shape through points."""
        c = self.ctx
        n = len(pts)
        mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
                for i in range(n)]
        c.move_to(*mids[-1])
        for i in range(n):
            x, y = pts[i]
            c.curve_to(x, y, x, y, *mids[i])
        c.close_path()
        self._paint(fill, stroke, width)

    def star(self, x: float, y: float, r_out: float, r_in: float, n: int = 5, rot: float = 0,
             fill: Optional[Color] = None, stroke: Optional[Color] = None,
             width: float = 0) -> None:
        pts = []
        for i in range(2 * n):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rot + i * 180.0 / n)
            pts.append((x + r * math.sin(a), y - r * math.cos(a)))
        self.poly(pts, fill, stroke, width)

    def heart(self, x: float, y: float, s: float, fill: Optional[Color] = None,
              stroke: Optional[Color] = None, width: float = 0) -> None:
        """Heart centred at (x, y), about 2s wide."""
        c = self.ctx
        c.move_to(x, y + s * 0.95)
        c.curve_to(x - s * 1.5, y + s * 0.05, x - s * 0.95, y - s * 1.05, x, y - s * 0.45)
        c.curve_to(x + s * 0.95, y - s * 1.05, x + s * 1.5, y + s * 0.05, x, y + s * 0.95)
        c.close_path()
        self._paint(fill, stroke, width)

    def text(self, s: str, x: float, y: float, size: float, fill: Color,
             stroke: Optional[Color] = None, width: float = 0, font: str = "DejaVu Sans",
             bold: bool = True, align: str = "center") -> None:
        """Text with its baseline-centre (align center) at x, vertically centred at y."""
        c = self.ctx
        c.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                           cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)
        xb, yb, tw, th, xa, ya = c.text_extents(s)
        if align == "center":
            tx = x - (xb + tw / 2)
        elif align == "left":
            tx = x - xb
        else:
            tx = x - (xb + tw)
        ty = y - (yb + th / 2)
        c.move_to(tx, ty)
        c.text_path(s)
        if stroke is not None and width > 0:
            c.set_source_rgba(*rgba(stroke))
            c.set_line_width(width)
            c.stroke_preserve()
        c.set_source_rgba(*rgba(fill))
        c.fill()
        c.new_path()

    def text_width(self, s: str, size: float, font: str = "DejaVu Sans",
                   bold: bool = True) -> float:
        c = self.ctx
        c.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                           cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)
        return c.text_extents(s)[4]

    # --- output ------------------------------------------------------------------------------
    def array(self) -> Image:
        """HxWx4 uint8 RGBA with straight alpha."""
        assert isinstance(self.surface, cairo.ImageSurface), "only a picture has pixels"
        self.surface.flush()
        buf = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        stride = self.surface.get_stride()
        a = buf.reshape(self.ph, stride)[:, :self.pw * 4].reshape(self.ph, self.pw, 4)
        b, g, r, al = (a[..., i].astype(np.uint32) for i in range(4))
        out = np.zeros((self.ph, self.pw, 4), dtype=np.uint8)
        nz = al > 0
        for i, ch in enumerate((r, g, b)):
            v = np.zeros_like(ch)
            v[nz] = (ch[nz] * 255 + al[nz] // 2) // al[nz]
            out[..., i] = np.minimum(v, 255).astype(np.uint8)
        out[..., 3] = al.astype(np.uint8)
        return out


def haloed(arr: Image, radius: float = 2.5, color: tuple[int, int, int] = (255, 250, 240)) -> Image:
    """Puts a light rim of `radius` units (pixels at the detail drawn) around the opaque shape of an RGBA array (straight
    alpha): the dark outline then has a light edge outside it, so the figure stands out on dark
    backgrounds as well as light ones, even when the game draws it nearly transparent."""
    radius *= _detail
    a = arr[..., 3].astype(np.float32) / 255.0
    h, w = a.shape
    reach = int(math.ceil(radius))
    grown = np.zeros_like(a)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            d = math.hypot(dx, dy)
            if d > radius + 0.5:
                continue
            k = min(1.0, radius + 0.5 - d)  # soft outer edge
            shifted = np.zeros_like(a)
            ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
            xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
            shifted[yd, xd] = a[ys, xs]
            grown = np.maximum(grown, shifted * k)
    # The figure over the rim, both with straight alpha.
    fa = a[..., None]
    ra = grown[..., None]
    out_a = fa + ra * (1 - fa)
    rim = np.array(color, dtype=np.float32)[None, None, :]
    rgb = (arr[..., :3].astype(np.float32) * fa + rim * ra * (1 - fa)) / np.maximum(out_a, 1e-6)
    out = np.zeros_like(arr)
    out[..., :3] = np.clip(rgb + 0.5, 0, 255).astype(np.uint8)
    out[..., 3] = np.clip(out_a[..., 0] * 255 + 0.5, 0, 255).astype(np.uint8)
    out[out[..., 3] == 0, :3] = 0
    return out
