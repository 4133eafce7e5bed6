"""Sprite sheets: trims each frame to its opaque pixels, packs them tightly (shelf packing,
tallest first) and writes the common sprite-sheet plist (format 2) beside the picture."""
import os
import plistlib
from collections.abc import Sequence
from typing import Any, Optional

import numpy as np

from . import out, png
from .out import res_path, written
from .arrays import Image

# A named picture of a sheet, and a frame's place in the packed sheet (plist_text's keys).
Frame = tuple[str, Image]
Entry = dict[str, Any]

PAD = 2  # transparent pixels between packed frames, so filtering never bleeds a neighbour in


def trim(img: Image) -> tuple[Image, int, int]:
    """Returns (cropped image, x, y) of the opaque part; a fully clear frame keeps 1x1."""
    alpha = img[..., 3]
    ys = np.nonzero(alpha.max(axis=1))[0]
    xs = np.nonzero(alpha.max(axis=0))[0]
    if len(xs) == 0:
        return img[:1, :1], 0, 0
    x0, x1, y0, y1 = xs[0], xs[-1] + 1, ys[0], ys[-1] + 1
    return img[y0:y1, x0:x1], int(x0), int(y0)


def _pack(sizes: Sequence[tuple[int, int]], max_w: int) -> tuple[list[tuple[int, int]], int, int]:
    """sizes: list of (w, h). Returns positions and the atlas size."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [(0, 0)] * len(sizes)
    x = y = shelf_h = 0
    width = 0
    for i in order:
        w, h = sizes[i]
        if x > 0 and x + w > max_w:
            y += shelf_h + PAD
            x = shelf_h = 0
        pos[i] = (x, y)
        x += w + PAD
        shelf_h = max(shelf_h, h)
        width = max(width, x - PAD)
    return pos, width, y + shelf_h


def pack(frames: Sequence[Frame]) -> tuple[Image, list[Entry]]:
    """frames: list of (name, image). Returns (atlas, entries)."""
    trimmed = [(name, *trim(img), img.shape[1], img.shape[0]) for name, img in frames]
    sizes = [(t[1].shape[1], t[1].shape[0]) for t in trimmed]
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max(w for w, _ in sizes)
    best: Optional[tuple[list[tuple[int, int]], int, int]] = None
    # Try a few shelf widths and keep the atlas with the least area (squarish, tight).
    for k in (0.8, 1.0, 1.2, 1.5, 2.0, 3.0):
        mw = max(widest, int((area ** 0.5) * k))
        pos, w, h = _pack(sizes, mw)
        if best is None or w * h < best[1] * best[2]:
            best = (pos, w, h)
    assert best is not None
    pos, aw, ah = best
    atlas = np.zeros((ah, aw, 4), dtype=np.uint8)
    entries = []
    for (name, img, tx, ty, sw, sh), (px, py) in zip(trimmed, pos):
        h, w = img.shape[:2]
        atlas[py:py + h, px:px + w] = img
        # Offset: centre of the trimmed rectangle from the centre of the source, y up.
        ox = (tx + w / 2.0) - sw / 2.0
        oy = sh / 2.0 - (ty + h / 2.0)
        entries.append(dict(name=name, frame=(px, py, w, h), offset=(ox, oy),
                            src=(tx, ty, w, h), size=(sw, sh)))
    return atlas, entries


def _num(v: float) -> str:
    return str(int(v)) if float(v).is_integer() else f"{v:g}"


def plist_text(entries: Sequence[Entry], texture_name: str, size: tuple[int, int]) -> str:
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '    <dict>', '        <key>frames</key>', '        <dict>']
    for e in entries:
        fx, fy, fw, fh = e["frame"]
        sx, sy, sw, sh = e["src"]
        out += [f'            <key>{e["name"]}</key>', '            <dict>',
                '                <key>frame</key>',
                f'                <string>{{{{{fx},{fy}}},{{{fw},{fh}}}}}</string>',
                '                <key>offset</key>',
                f'                <string>{{{_num(e["offset"][0])},{_num(e["offset"][1])}}}</string>',
                '                <key>rotated</key>', '                <false/>',
                '                <key>sourceColorRect</key>',
                f'                <string>{{{{{sx},{sy}}},{{{sw},{sh}}}}}</string>',
                '                <key>sourceSize</key>',
                f'                <string>{{{e["size"][0]},{e["size"][1]}}}</string>',
                '            </dict>']
    out += ['        </dict>', '        <key>metadata</key>', '        <dict>',
            '            <key>format</key>', '            <integer>2</integer>',
            '            <key>realTextureFileName</key>', f'            <string>{texture_name}</string>',
            '            <key>size</key>', f'            <string>{{{size[0]},{size[1]}}}</string>',
            '            <key>textureFileName</key>', f'            <string>{texture_name}</string>',
            '        </dict>', '    </dict>', '</plist>', '']
    return "\n".join(out)


def _detail_atlas(plist_rel: str, frames: Sequence[Frame]) -> Image:
    """The finer set's picture of a sheet: each frame drawn with more pixels, put where the
    plain sheet's plist (already written) has it, so the one plist serves both pictures."""
    with open(os.path.join(out.out_root, "res", plist_rel), "rb") as f:
        doc = plistlib.load(f)
    aw, ah = _pair(doc["metadata"]["size"])
    images = dict(frames)
    k = images[next(iter(images))].shape[1] / _pair(doc["frames"][next(iter(images))]["sourceSize"])[0]
    atlas = np.zeros((int(round(ah * k)), int(round(aw * k)), 4), dtype=np.uint8)
    for name, e in doc["frames"].items():
        (fx, fy), (fw, fh) = _rect(e["frame"])
        (sx, sy), _ = _rect(e["sourceColorRect"])
        img = images[name]
        x0, y0 = int(round(sx * k)), int(round(sy * k))
        w = min(int(round(fw * k)), img.shape[1] - x0, atlas.shape[1] - int(round(fx * k)))
        h = min(int(round(fh * k)), img.shape[0] - y0, atlas.shape[0] - int(round(fy * k)))
        ax, ay = int(round(fx * k)), int(round(fy * k))
        atlas[ay:ay + h, ax:ax + w] = img[y0:y0 + h, x0:x0 + w]
    return atlas


def _pair(text: str) -> tuple[float, float]:
    a, b = text.strip("{}").split(",")
    return float(a), float(b)


def _rect(text: str) -> tuple[tuple[float, float], tuple[float, float]]:
    nums = [float(v) for v in text.replace("{", "").replace("}", "").split(",")]
    return (nums[0], nums[1]), (nums[2], nums[3])


def save_sheet(plist_rel: str, frames: Sequence[Frame], texture_rel: Optional[str] = None) -> None:
    """Writes plist_rel and its picture (same name with .png unless texture_rel is given).
    frames: list of (frame name, RGBA array); names must be unique. In the finer set's pass only
    the picture is written, laid out by the plain set's plist."""
    names = [n for n, _ in frames]
    assert len(set(names)) == len(names), f"{plist_rel}: duplicate frame names"
    texture_rel = texture_rel or os.path.splitext(plist_rel)[0] + ".png"
    if out.detail_pass:
        png.write_png(res_path(texture_rel), _detail_atlas(plist_rel, frames))
        return
    atlas, entries = pack(frames)
    png.write_png(res_path(texture_rel), atlas)
    tex_name = os.path.basename(texture_rel)
    with open(res_path(plist_rel), "w", encoding="utf-8") as f:
        f.write(plist_text(entries, tex_name, (atlas.shape[1], atlas.shape[0])))
    written[plist_rel] = "sheet"
    written[texture_rel] = "atlas"


def save_single_frame_sheet(plist_rel: str, frame_name: str, img: Image, texture_rel: str) -> None:
    """A sheet whose picture is one whole, untrimmed image (the picture stays usable on its own)."""
    h, w = img.shape[:2]
    png.write_png(res_path(texture_rel), img)
    if out.detail_pass:
        return
    entries = [dict(name=frame_name, frame=(0, 0, w, h), offset=(0, 0), src=(0, 0, w, h),
                    size=(w, h))]
    with open(res_path(plist_rel), "w", encoding="utf-8") as f:
        f.write(plist_text(entries, os.path.basename(texture_rel), (w, h)))
    written[plist_rel] = "sheet"
    written.setdefault(texture_rel, "png")
