"""The two skeletal animations (.ExportJson, our JSON armature format in docs/formats.md) and
the sprite sheets their bones show."""
import json
import math
from typing import Any

from .canvas import Canvas
from .figures import OL
from .out import save_text
from .palette import UI
from .sheet import save_sheet


def _glow(d: float, color: str) -> Canvas:
    cv = Canvas(d, d)
    for k in range(10, 0, -1):
        a = int(18 + 14 * (10 - k))
        cv.circle(d / 2, d / 2, d / 2 * k / 10, fill=color + "%02x" % min(255, a // 2))
    return cv


def _spark(d: float, color: str) -> Canvas:
    cv = Canvas(d, d)
    cv.star(d / 2, d / 2, d / 2 - 2, d * 0.12, n=4, fill=color)
    cv.circle(d / 2, d / 2, d * 0.1, fill="#ffffff")
    return cv


def _petal(d: float) -> Canvas:
    cv = Canvas(d, d)
    cv.blob([(d * 0.5, d * 0.08), (d * 0.88, d * 0.5), (d * 0.5, d * 0.92), (d * 0.12, d * 0.5)],
            fill=UI["rose"], stroke=OL, width=3)
    return cv


def _star(d: float, color: str) -> Canvas:
    cv = Canvas(d, d)
    cv.star(d / 2, d / 2, d / 2 - 3, d * 0.22, n=5, fill=color, stroke=OL, width=3)
    return cv


def _confetti(w: float, h: float, color: str) -> Canvas:
    cv = Canvas(w, h)
    cv.rrect(2, 2, w - 4, h - 4, 3, fill=color, stroke=OL, width=2)
    return cv


def _word(text: str) -> Canvas:
    cv = Canvas(300, 110)
    cv.text(text, 150, 55, 70, UI["gold"], stroke=OL, width=9)
    return cv


def _write(rel: str, doc: dict[str, Any]) -> None:
    save_text(rel, json.dumps(doc, indent=1) + "\n", "armature")


def rose_sparkle() -> None:
    save_sheet("exportjson/rose/meiguigx0.plist", [
        ("meiguigx_glow.png", _glow(220, "#ff6f91").array()),
        ("meiguigx_spark.png", _spark(70, "#fff3a0").array()),
        ("meiguigx_petal.png", _petal(44).array()),
    ])
    bones: list[dict[str, Any]] = [
        {"name": "glow", "displays": [{"frame": "meiguigx_glow.png"}], "z": 0}]
    tracks: dict[str, list[dict[str, Any]]] = {"glow": [{"frame": 0, "scale": 0.3, "opacity": 255},
                       {"frame": 10, "scale": 1.1, "opacity": 230},
                       {"frame": 30, "scale": 1.5, "opacity": 0}]}
    for i in range(6):
        a = math.radians(i * 60 + 30)
        dx, dy = 110 * math.sin(a), 110 * math.cos(a)
        name = f"spark{i}"
        bones.append({"name": name, "z": 2, "displays": [{"frame": "meiguigx_spark.png"}]})
        tracks[name] = [{"frame": 0, "scale": 0.2, "opacity": 0},
                        {"frame": 4, "scale": 1.0, "opacity": 255},
                        {"frame": 24, "position": [dx, dy], "rotation": 180, "scale": 0.5,
                         "opacity": 120},
                        {"frame": 30, "position": [dx * 1.1, dy * 1.1], "rotation": 220,
                         "scale": 0.2, "opacity": 0}]
    for i in range(4):
        a = math.radians(i * 90)
        name = f"petal{i}"
        bones.append({"name": name, "z": 1, "displays": [{"frame": "meiguigx_petal.png"}]})
        tracks[name] = [{"frame": 0, "opacity": 255},
                        {"frame": 30, "position": [70 * math.sin(a), 70 * math.cos(a) + 40],
                         "rotation": 270, "scale": 0.6, "opacity": 0}]
    doc = {"format": "vmq-armature", "version": 1, "spriteSheets": ["meiguigx0.plist"],
           "armatures": [{"name": "meiguigx", "bones": bones, "animations": [
               {"name": "shine", "frameRate": 30, "duration": 30, "loop": False,
                "tracks": tracks}]}]}
    _write("exportjson/rose/meiguigx.ExportJson", doc)


def goal_celebration() -> None:
    colors = ["#ff5d8f", "#4aa8ff", "#ffd23f", "#5cc46a", "#b765ff"]
    frames = [("zorvik_gg_glow.png", _glow(420, "#fff3a0").array()),
              ("zorvik_gg_star.png", _star(90, UI["gold"]).array()),
              ("zorvik_gg_word.png", _word("GOAL!").array())]
    frames += [(f"zorvik_gg_bit{i}.png", _confetti(22, 34, c).array())
               for i, c in enumerate(colors)]
    save_sheet("exportjson/success/zorvik_gg0.plist", frames)
    bones = [{"name": "glow", "z": 0, "displays": [{"frame": "zorvik_gg_glow.png"}]},
             {"name": "word", "z": 3, "position": [0, 150],
              "displays": [{"frame": "zorvik_gg_word.png"}]}]
    tracks = {
        "glow": [{"frame": 0, "scale": 0.2, "opacity": 255}, {"frame": 8, "scale": 1.0},
                 {"frame": 30, "scale": 1.3, "opacity": 0}],
        "word": [{"frame": 0, "scale": 0.1, "opacity": 0},
                 {"frame": 6, "scale": 1.25, "opacity": 255, "rotation": -8},
                 {"frame": 10, "scale": 1.0, "rotation": 0},
                 {"frame": 22, "scale": 1.05, "position": [0, 10]},
                 {"frame": 30, "scale": 1.0, "position": [0, 20], "opacity": 0}],
    }
    for i in range(8):
        a = math.radians(i * 45)
        name = f"star{i}"
        bones.append({"name": name, "z": 2, "displays": [{"frame": "zorvik_gg_star.png"}]})
        r = 200 if i % 2 == 0 else 150
        tracks[name] = [{"frame": 0, "scale": 0.2, "opacity": 0},
                        {"frame": 5, "scale": 1.0, "opacity": 255},
                        {"frame": 22, "position": [r * math.sin(a), r * math.cos(a)],
                         "rotation": 160, "scale": 0.8},
                        {"frame": 30, "position": [r * 1.15 * math.sin(a),
                                                   r * 1.15 * math.cos(a)],
                         "rotation": 240, "scale": 0.4, "opacity": 0}]
    for i in range(15):
        a = math.radians(i * 24 + 7)
        name = f"bit{i}"
        bones.append({"name": name, "z": 1,
                      "displays": [{"frame": f"zorvik_gg_bit{i % 5}.png"}]})
        r = 120 + 40 * (i % 3)
        tracks[name] = [{"frame": 0, "opacity": 0},
                        {"frame": 3, "opacity": 255},
                        {"frame": 16, "position": [r * math.sin(a), r * math.cos(a) + 30],
                         "rotation": 360 + i * 40},
                        {"frame": 30, "position": [r * 1.1 * math.sin(a),
                                                   r * math.cos(a) - 80],
                         "rotation": 720, "opacity": 0}]
    doc = {"format": "vmq-armature", "version": 1, "spriteSheets": ["zorvik_gg0.plist"],
           "armatures": [{"name": "zorvik_gg", "bones": bones, "animations": [
               {"name": "cheer", "frameRate": 30, "duration": 30, "loop": False,
                "tracks": tracks}]}]}
    _write("exportjson/success/zorvik_gg.ExportJson", doc)


def generate() -> None:
    rose_sparkle()
    goal_celebration()
