#!/usr/bin/python3
"""Contact sheet: every picture under res/ and a few frames of every sprite sheet, labelled, on
PNG pages under build/contact/ so a person can review the whole set at once.

    /usr/bin/python3 tools/assetgen/contact.py [--out DIR] [--filter TEXT]
"""
import argparse
import math
import os
import plistlib
import re
from typing import Any, Optional

import cairo

import armature_preview

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "res")
PAGE_W, PAGE_H = 1600, 1200
CELL_W, CELL_H = 200, 170
THUMB = 140

# A frame of a sheet: name, picture file, frame rectangle, trimmed offset and untrimmed size.
SheetFrame = tuple[str, str, tuple[float, float, float, float], tuple[float, float],
                   tuple[float, float]]
# What one cell shows: ("frame", SheetFrame), ("file", path), ("font", path, sample text) or
# ("armature", path, fraction of its animation).
Entry = tuple[Any, ...]
Glyph = dict[str, int]


def _nums(s: str) -> list[float]:
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", s)]


def sheet_frames(plist_path: str) -> list[SheetFrame]:
    with open(plist_path, "rb") as f:
        d = plistlib.load(f)
    tex = os.path.join(os.path.dirname(plist_path), d["metadata"]["textureFileName"])
    frames: list[SheetFrame] = []
    for name, fr in d["frames"].items():
        x, y, w, h = _nums(fr["frame"])
        sx, sy, _, _ = _nums(fr["sourceColorRect"])
        sw, sh = _nums(fr["sourceSize"])
        frames.append((name, tex, (x, y, w, h), (sx, sy), (sw, sh)))
    return frames


def natural_key(s: str) -> list[Any]:
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


def collect(filt: str) -> list[tuple[str, Entry]]:
    items: list[tuple[str, Entry]] = []
    sheet_textures: set[str] = set()
    for dirpath, _, files in sorted(os.walk(RES)):
        for fn in sorted(files):
            if fn.endswith(".plist"):
                p = os.path.join(dirpath, fn)
                fr = sorted(sheet_frames(p), key=lambda f: natural_key(f[0]))
                sheet_textures.add(fr[0][1])
                rel = os.path.relpath(p, RES)
                pick = fr if len(fr) <= 8 else [fr[int(i * (len(fr) - 1) / 7)] for i in range(8)]
                for f in pick:
                    items.append((f"{rel}:{f[0]}", ("frame", f)))
    for dirpath, _, files in sorted(os.walk(RES)):
        for fn in sorted(files):
            p = os.path.join(dirpath, fn)
            if fn.endswith(".png") and p not in sheet_textures:
                items.append((os.path.relpath(p, RES), ("file", p)))
    for dirpath, _, files in sorted(os.walk(RES)):
        for fn in sorted(files):
            if fn.endswith(".fnt"):
                p = os.path.join(dirpath, fn)
                items.append((os.path.relpath(p, RES) + " sample", ("font", p, "12:05 满")))
    for dirpath, _, files in sorted(os.walk(RES)):
        for fn in sorted(files):
            if fn.endswith(".ExportJson"):
                p = os.path.join(dirpath, fn)
                for frac in (0.0, 0.15, 0.35, 0.6, 0.85):
                    items.append((f"{os.path.relpath(p, RES)} at {int(frac * 100)}%",
                                  ("armature", p, frac)))
    if filt:
        items = [it for it in items if filt in it[0]]
    return items


def read_fnt(path: str) -> tuple[dict[int, Glyph], Optional[str], int]:
    chars: dict[int, Glyph] = {}
    page: Optional[str] = None
    line_h = 0
    for line in open(path, encoding="utf-8"):
        kv = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', line))
        if line.startswith("common"):
            line_h = int(kv["lineHeight"])
        elif line.startswith("page"):
            page = os.path.join(os.path.dirname(path), kv["file"].strip('"'))
        elif line.startswith("char "):
            chars[int(kv["id"])] = {k: int(v) for k, v in kv.items() if k != "chnl"}
    return chars, page, line_h


def draw_text_sample(ctx: cairo.Context, x: float, y: float, path: str, text: str) -> None:
    """Lays the text out with the font's own metrics, as a label does, scaled to fit."""
    chars, page, line_h = read_fnt(path)
    if page is None:
        raise ValueError(f"{path}: no page line (the font's picture is not named)")
    surf = surface(page)
    width = sum(chars[ord(ch)]["xadvance"] for ch in text if ord(ch) in chars)
    k = min(THUMB / max(width, 1), 1.0)
    ctx.save()
    ctx.translate(x + 30, y + 4 + THUMB / 2 - line_h * k / 2)
    ctx.scale(k, k)
    pen = 0
    for ch in text:
        g = chars.get(ord(ch))
        if not g:
            continue
        ctx.save()
        ctx.rectangle(pen + g["xoffset"], g["yoffset"], g["width"], g["height"])
        ctx.clip()
        ctx.set_source_surface(surf, pen + g["xoffset"] - g["x"], g["yoffset"] - g["y"])
        ctx.paint()
        ctx.restore()
        pen += g["xadvance"]
    ctx.set_source_rgba(0, 0.6, 1, 0.6)
    ctx.set_line_width(1 / k)
    ctx.rectangle(0, 0, pen, line_h)  # the label's content box
    ctx.stroke()
    ctx.restore()


_cache: dict[str, cairo.ImageSurface] = {}


def surface(path: str) -> cairo.ImageSurface:
    if path not in _cache:
        _cache[path] = cairo.ImageSurface.create_from_png(path)
    return _cache[path]


def draw_item(ctx: cairo.Context, x: float, y: float, label: str, entry: Entry) -> None:
    # Checkerboard behind the picture so transparency shows.
    for i in range(0, THUMB, 10):
        for j in range(0, THUMB, 10):
            ctx.set_source_rgb(*((0.85,) * 3 if (i + j) // 10 % 2 else (0.95,) * 3))
            ctx.rectangle(x + 30 + i, y + 4 + j, 10, 10)
            ctx.fill()
    if entry[0] in ("font", "armature"):
        if entry[0] == "font":
            draw_text_sample(ctx, x, y, entry[1], entry[2])
        else:
            ctx.save()
            ctx.translate(x + 30, y + 4)
            ctx.set_source_rgb(0.25, 0.3, 0.4)
            ctx.rectangle(0, 0, THUMB, THUMB)
            ctx.fill()
            armature_preview.draw(ctx, entry[1], entry[2], THUMB)
            ctx.restore()
        ctx.set_source_rgb(0, 0, 0)
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(9)
        ctx.move_to(x + 4, y + THUMB + 16)
        ctx.show_text(label)
        return
    if entry[0] == "file":
        s = surface(entry[1])
        w, h = s.get_width(), s.get_height()
        src = (0, 0, w, h)
        off = (0, 0)
        full = (w, h)
    else:
        _, tex, (fx, fy, fw, fh), (sx, sy), (sw, sh) = entry[1]
        s = surface(tex)
        src = (fx, fy, fw, fh)
        off = (sx, sy)
        full = (sw, sh)
        w, h = fw, fh
    k = min(THUMB / full[0], THUMB / full[1], 1.0 if max(full) < THUMB else 10)
    ctx.save()
    ctx.translate(x + 30 + (THUMB - full[0] * k) / 2, y + 4 + (THUMB - full[1] * k) / 2)
    ctx.scale(k, k)
    ctx.rectangle(off[0], off[1], src[2], src[3])
    ctx.clip()
    ctx.set_source_surface(s, off[0] - src[0], off[1] - src[1])
    ctx.paint()
    ctx.restore()
    ctx.set_source_rgb(0, 0, 0)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(9)
    text = f"{label} ({int(full[0])}x{int(full[1])})"
    for n, part in enumerate([text[i:i + 38] for i in range(0, len(text), 38)][:2]):
        ctx.move_to(x + 4, y + THUMB + 16 + n * 11)
        ctx.show_text(part)


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "contact"))
    ap.add_argument("--filter", default="")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    items = collect(args.filter)
    cols, rows = PAGE_W // CELL_W, PAGE_H // CELL_H
    per = cols * rows
    pages = math.ceil(len(items) / per)
    for p in range(pages):
        surf = cairo.ImageSurface(cairo.FORMAT_RGB24, PAGE_W, PAGE_H)
        ctx = cairo.Context(surf)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        for i, (label, entry) in enumerate(items[p * per:(p + 1) * per]):
            draw_item(ctx, (i % cols) * CELL_W, (i // cols) * CELL_H, label, entry)
        out = os.path.join(args.out, f"contact_{p + 1:02d}.png")
        surf.write_to_png(out)
        print(out)


if __name__ == "__main__":
    main()
