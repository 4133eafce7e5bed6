"""Poses an .ExportJson armature at a given time and draws it with cairo, following the armature
format of docs/formats.md, so the contact sheet can show a few frames of each skeletal animation."""
import json
import math
import os
import plistlib
import re
from typing import Any

import cairo

# A frame of a sheet: its picture, frame rectangle, trimmed offset and untrimmed size.
Frame = tuple[cairo.ImageSurface, list[float], list[float], list[float]]
Key = dict[str, Any]


def _nums(s: str) -> list[float]:
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", s)]


def _load_frames(folder: str, sheets: list[str]) -> dict[str, Frame]:
    frames: dict[str, Frame] = {}
    for sheet in sheets:
        path = os.path.join(folder, sheet)
        with open(path, "rb") as f:
            d = plistlib.load(f)
        tex = cairo.ImageSurface.create_from_png(
            os.path.join(os.path.dirname(path), d["metadata"]["textureFileName"]))
        for name, fr in d["frames"].items():
            frames[name] = (tex, _nums(fr["frame"]), _nums(fr["sourceColorRect"])[:2],
                            _nums(fr["sourceSize"]))
    return frames


def _scale2(v: Any) -> tuple[float, float]:
    if v is None:
        return (1.0, 1.0)
    return (float(v), float(v)) if not isinstance(v, list) else (float(v[0]), float(v[1]))


def _sample(keys: list[Key], t: float) -> list[Any]:
    """Offsets of a track at frame t: (dx, dy, drot, sx, sy, opacity, display or None)."""
    def vals(k: Key) -> list[float]:
        p = k.get("position", [0, 0])
        sx, sy = _scale2(k.get("scale"))
        return [p[0], p[1], k.get("rotation", 0.0), sx, sy, k.get("opacity", 255)]
    if t <= keys[0]["frame"]:
        return vals(keys[0]) + [keys[0].get("display")]
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= t <= b["frame"]:
            f = (t - a["frame"]) / float(b["frame"] - a["frame"])
            va, vb = vals(a), vals(b)
            return [va[i] + (vb[i] - va[i]) * f for i in range(6)] + [a.get("display")]
    return vals(keys[-1]) + [keys[-1].get("display")]


def draw(ctx: cairo.Context, path: str, fraction: float, size: float) -> None:
    """Draws the first armature of `path` at `fraction` (0..1) of its first animation, centred
    in a size x size box at the current origin, scaled to fit about 2.5 times its glow."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    folder = os.path.dirname(path)
    frames = _load_frames(folder, doc.get("spriteSheets", []))
    arm = doc["armatures"][0]
    anim = arm.get("animations", [{}])[0]
    duration = anim.get("duration", 1)
    t = fraction * duration
    tracks = anim.get("tracks", {})
    bones = arm["bones"]
    world: dict[str, tuple[cairo.Matrix, float]] = {}
    order: list[tuple[int, int, dict[str, Any], Any]] = []
    for i, b in enumerate(bones):
        px, py = b.get("position", [0, 0])
        rot = b.get("rotation", 0.0)
        sx, sy = _scale2(b.get("scale"))
        op = b.get("opacity", 255) / 255.0
        disp = b.get("display", 0 if b.get("displays") else -1)
        if b["name"] in tracks and tracks[b["name"]]:
            dx, dy, dr, ksx, ksy, kop, kd = _sample(tracks[b["name"]], t)
            px, py, rot, sx, sy = px + dx, py + dy, rot + dr, sx * ksx, sy * ksy
            op *= kop / 255.0
            if kd is not None:
                disp = kd
        m = cairo.Matrix()
        m = m.multiply(cairo.Matrix(sx, 0, 0, sy, 0, 0))
        m = m.multiply(cairo.Matrix.init_rotate(-math.radians(rot)))
        m = m.multiply(cairo.Matrix(1, 0, 0, 1, px, py))
        parent = b.get("parent", "")
        if parent:
            pm, pop = world[parent]
            m = m.multiply(pm)
            op *= pop
        world[b["name"]] = (m, op)
        order.append((b.get("z", 0), i, b, disp))
    ctx.save()
    ctx.translate(size / 2, size / 2)
    k = size / 560.0
    ctx.scale(k, -k)  # y up, as the armature is written
    for _, _, b, disp in sorted(order, key=lambda o: (o[0], o[1])):
        displays = b.get("displays", [])
        if disp is None or disp < 0 or disp >= len(displays):
            continue
        d = displays[disp]
        if "frame" not in d or d["frame"] not in frames:
            continue
        tex, (fx, fy, fw, fh), (ox, oy), (sw, sh) = frames[d["frame"]]
        m, op = world[b["name"]]
        ax, ay = d.get("anchor", [0.5, 0.5])
        offx, offy = d.get("offset", [0, 0])
        ctx.save()
        ctx.transform(m)
        ctx.translate(offx, offy)
        ctx.scale(1, -1)
        ctx.translate(-ax * sw, -(1 - ay) * sh)
        ctx.rectangle(ox, oy, fw, fh)
        ctx.clip()
        ctx.set_source_surface(tex, ox - fx, oy - fy)
        ctx.paint_with_alpha(max(0.0, min(1.0, op)))
        ctx.restore()
    ctx.restore()
