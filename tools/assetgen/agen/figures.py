"""Shared figure painters: the three playable characters (full body) and the window people
(busts). Each takes a pose so animation frames are the same drawing with different numbers."""
import math
from typing import Optional

from .canvas import Canvas, Color, Point, shade
from .palette import OUTLINE

OL = OUTLINE
SKIN = "#ffd2a8"

HEROES = {
    # zk: red hoodie kid; bfx: caped hero in blue; szj: green ninja with a headband.
    "zk": dict(body="#ef4f4f", legs="#3c5fa8", hair="#6b3e26", extra="hood"),
    "bfx": dict(body="#3f7fe0", legs="#2a3f7a", hair="#2b2b2b", extra="cape", cape="#ff5d5d"),
    "szj": dict(body="#3aa65a", legs="#245f38", hair="#1f1f1f", extra="band", band="#ffd23f"),
}


def _limb(cv: Canvas, x0: float, y0: float, length: float, angle: float, color: Color,
          width: float) -> Point:
    """A limb from (x0, y0) at angle degrees clockwise from straight down."""
    a = math.radians(angle)
    x1, y1 = x0 + length * math.sin(a), y0 + length * math.cos(a)
    cv.line(x0, y0, x1, y1, OL, width + 4)
    cv.line(x0, y0, x1, y1, color, width)
    return x1, y1


def hero(cv: Canvas, kind: str, cx: float, feet_y: float, s: float = 1.0, arm_l: float = 20,
         arm_r: float = -20, leg_l: float = 8, leg_r: float = -8, crouch: float = 0.0,
         look: float = 0.0, mouth: str = "smile", squash: float = 1.0) -> None:
    """Full-body character standing with its feet at feet_y.
    Angles in degrees from hanging straight down (positive swings the limb to the figure's left
    on screen, i.e. towards -x); crouch 0..1 bends the body down."""
    p = HEROES[kind]
    c = cv.ctx
    c.save()
    c.translate(cx, feet_y)
    c.scale(s, s * squash)
    leg_len = 16 * (1 - 0.45 * crouch)
    hip_y = -leg_len - 2
    torso_h = 20
    neck_y = hip_y - torso_h
    head_r = 15
    head_y = neck_y - head_r + 3
    if p["extra"] == "cape":
        cv.poly([(-9, neck_y + 2), (9, neck_y + 2), (16 + 4 * look, hip_y + 6),
                 (-16 + 4 * look, hip_y + 6)], fill=p["cape"], stroke=OL, width=3)
    # Legs.
    for ang in (leg_l, leg_r):
        x1, y1 = _limb(cv, (-5 if ang > 0 else 5) * 0.8, hip_y, leg_len, -ang, p["legs"], 6)
        cv.ellipse(x1 + (-2 if ang > 0 else 2), y1 + 1, 5, 3.5, fill=OL)
    # Arms behind the torso edge.
    for ang, side in ((arm_l, -1), (arm_r, 1)):
        x1, y1 = _limb(cv, side * 8, neck_y + 4, 15, -ang if side < 0 else -ang, p["body"], 5)
        cv.circle(x1, y1, 3.6, fill=SKIN, stroke=OL, width=2)
    cv.rrect(-10, neck_y, 20, torso_h + 2, 7, fill=p["body"], stroke=OL, width=3)
    cv.rect(-10, hip_y - 3, 20, 4, fill=shade(p["body"], -0.25))
    # Head.
    if p["extra"] == "hood":
        cv.circle(0, head_y + 1, head_r + 4, fill=p["body"], stroke=OL, width=3)
    cv.circle(0, head_y, head_r, fill=SKIN, stroke=OL, width=3)
    if p["extra"] == "band":
        cv.ctx.save()
        cv.ctx.arc(0, head_y, head_r - 1.5, 0, 2 * math.pi)
        cv.ctx.clip()
        cv.rect(-head_r, head_y - head_r, 2 * head_r, head_r * 0.75, fill=p["hair"])
        cv.rect(-head_r, head_y - 5, 2 * head_r, 5, fill=p["band"])
        cv.ctx.restore()
        cv.poly([(head_r - 2, head_y - 4), (head_r + 9, head_y - 9), (head_r + 7, head_y - 1)],
                fill=p["band"], stroke=OL, width=2)
    else:
        cv.ctx.save()
        cv.ctx.arc(0, head_y, head_r - 1.5, 0, 2 * math.pi)
        cv.ctx.clip()
        cv.ellipse(2, head_y - head_r + 2, head_r + 2, 8, fill=p["hair"])
        cv.ctx.restore()
    if p["extra"] == "cape":
        cv.rect(-12, head_y - 3, 24, 6, fill=p["cape"])
    ex = 5 * look
    for dx in (-5.5, 5.5):
        cv.circle(dx + ex, head_y + 2, 2.4, fill=OL)
    cv.circle(-9 + ex, head_y + 7, 2.4, fill="#ff9a9a")
    cv.circle(9 + ex, head_y + 7, 2.4, fill="#ff9a9a")
    if mouth == "smile":
        c.new_sub_path()
        c.arc(ex, head_y + 6, 4, 0.2, math.pi - 0.2)
        cv._paint(None, OL, 2)
    elif mouth == "open":
        cv.ellipse(ex, head_y + 8, 3.2, 3.6, fill="#8a2b2b", stroke=OL, width=1.5)
    else:  # "o"
        cv.circle(ex, head_y + 8, 2.2, fill=OL)
    c.restore()


PEOPLE = {
    # The four target persons and the window hazards' man.
    "woman": dict(skin=SKIN, hair="#8b4a2b", top="#ff6f91", style="long"),
    "girl": dict(skin=SKIN, hair="#f2a23a", top="#ffd23f", style="pigtails"),
    "elder": dict(skin="#f4c9a0", hair="#e6e6e6", top="#8e7cc3", style="bald"),
    "gay": dict(skin=SKIN, hair="#3b2a20", top="#4fc1e9", style="quiff"),
    "man": dict(skin="#e8b48a", hair="#2b2b2b", top="#7a8a99", style="buzz"),
}


def bust(cv: Canvas, who: str, cx: float, base_y: float, s: float = 1.0, arm: float = 0.0,
         mood: str = "happy", tilt: float = 0.0, wave: Optional[float] = None) -> None:
    """Head and shoulders of a person leaning on a window sill at base_y.
    arm 0..1 raises the right arm; mood: happy, sad, angry, surprised, cry."""
    p = PEOPLE[who]
    c = cv.ctx
    c.save()
    c.translate(cx, base_y)
    c.scale(s, s)
    c.rotate(math.radians(tilt))
    head_r = 20
    head_y = -44
    if p["style"] == "long":
        cv.rrect(-24, head_y - 14, 48, 50, 20, fill=p["hair"], stroke=OL, width=3)
    # Shoulders.
    cv.rrect(-28, -22, 56, 30, 14, fill=p["top"], stroke=OL, width=3)
    if who == "gay":
        cv.poly([(-8, -20), (0, -14), (-8, -8)], fill="#ff5d8f", stroke=OL, width=2)
        cv.poly([(8, -20), (0, -14), (8, -8)], fill="#ff5d8f", stroke=OL, width=2)
    if wave is not None or arm > 0:
        ang = -150 * arm + (wave or 0)
        a = math.radians(ang)
        x0, y0 = 22, -14
        x1, y1 = x0 + 26 * math.sin(-a), y0 + 26 * math.cos(a)
        cv.line(x0, y0, x1, y1, OL, 12)
        cv.line(x0, y0, x1, y1, p["top"], 8)
        cv.circle(x1, y1, 6, fill=p["skin"], stroke=OL, width=2.5)
    cv.circle(0, head_y, head_r, fill=p["skin"], stroke=OL, width=3)
    # Hair styles.
    c.save()
    c.arc(0, head_y, head_r - 1.5, 0, 2 * math.pi)
    c.clip()
    if p["style"] in ("long", "pigtails", "quiff", "buzz"):
        cv.ellipse(0, head_y - head_r + 3, head_r + 4, 11 if p["style"] != "buzz" else 8,
                   fill=p["hair"])
    c.restore()
    if p["style"] == "pigtails":
        for sx in (-1, 1):
            cv.circle(sx * 24, head_y - 2, 9, fill=p["hair"], stroke=OL, width=3)
            cv.circle(sx * 17, head_y - 9, 3.5, fill="#ff5d8f")
    if p["style"] == "quiff":
        cv.blob([(-12, head_y - 16), (4, head_y - 30), (16, head_y - 18), (4, head_y - 14)],
                fill=p["hair"], stroke=OL, width=2.5)
    if p["style"] == "bald":
        for sx in (-1, 1):
            cv.ellipse(sx * 19, head_y - 2, 6, 9, fill=p["hair"], stroke=OL, width=2.5)
        cv.circle(-7, head_y + 1, 6, stroke=OL, width=2)
        cv.circle(7, head_y + 1, 6, stroke=OL, width=2)
        cv.line(-1, head_y + 1, 1, head_y + 1, OL, 2)
        cv.curve([(-8, head_y + 16), (0, head_y + 22), (8, head_y + 16)], "#ffffff", 4)
    if who == "man":
        cv.rect(-12, head_y + 8, 24, 4, fill=p["hair"])  # moustache
    # Face by mood.
    ey = head_y + 1
    if mood in ("happy",):
        for dx in (-7, 7):
            c.new_sub_path()
            c.arc(dx, ey + 1, 3.5, math.pi + 0.3, 2 * math.pi - 0.3)
            cv._paint(None, OL, 2.5)
        c.new_sub_path()
        c.arc(0, head_y + 8, 7, 0.15, math.pi - 0.15)
        c.close_path()
        cv._paint("#c94b4b", OL, 2)
    elif mood in ("sad", "cry"):
        for dx in (-7, 7):
            cv.circle(dx, ey + 1, 2.6, fill=OL)
            cv.line(dx - 4 * (1 if dx < 0 else -1), ey - 7, dx + 3 * (1 if dx < 0 else -1),
                    ey - 4, OL, 2)
        c.new_sub_path()
        c.arc(0, head_y + 16, 6, math.pi + 0.4, 2 * math.pi - 0.4)
        cv._paint(None, OL, 2.5)
        if mood == "cry":
            for dx in (-7, 7):
                cv.blob([(dx, ey + 5), (dx - 3, ey + 12), (dx + 3, ey + 12)], fill="#6fc3f0")
    elif mood == "angry":
        for dx in (-7, 7):
            cv.circle(dx, ey + 2, 2.6, fill=OL)
            cv.line(dx - 5 * (1 if dx < 0 else -1), ey - 6, dx + 4 * (1 if dx < 0 else -1),
                    ey - 2, OL, 3)
        cv.rrect(-7, head_y + 11, 14, 6, 2, fill="#ffffff", stroke=OL, width=2)
    else:  # surprised
        for dx in (-7, 7):
            cv.circle(dx, ey, 3.2, fill=OL)
        cv.ellipse(0, head_y + 12, 4, 5, fill="#8a2b2b", stroke=OL, width=2)
    if mood in ("happy", "surprised"):
        cv.circle(-13, head_y + 8, 3.5, fill="#ff9a9a")
        cv.circle(13, head_y + 8, 3.5, fill="#ff9a9a")
    c.restore()
