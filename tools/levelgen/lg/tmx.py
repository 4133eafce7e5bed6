"""Writes a level as a TMX map that Tiled 1.8 opens: an orthogonal map of the chapter
background's size, with one object group "object" of point objects. Each point's own position
is the object's "x" and "y" (so dragging it in Tiled moves it in the game); the other eleven
keys are typed custom properties."""

from xml.sax.saxutils import quoteattr

from .builder import Level
from .kinds import HALF, JUMP, NAMES, NORMAL, TNT

TILE_W, TILE_H = 54, 32      # divides every chapter size (1080, 1350, 1620 x 608)

# The kinds whose turning period the level file carries ("rotatetime"; 0 for the others).
TIMED_TURN = (NORMAL, JUMP, HALF, TNT)

KEYS = [('type', 'int'), ('left', 'bool'), ('istl', 'bool'), ('angle', 'int'),
        ('scale', 'float'), ('rotatetime', 'float'), ('tw', 'float'), ('th', 'float'),
        ('mx', 'float'), ('my', 'float'), ('mt', 'float')]


def _num(v: float) -> str:
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def _value(kind: str, v: float) -> str:
    if kind == 'bool':
        return 'true' if v else 'false'
    if kind == 'int':
        return str(int(round(v)))
    return _num(float(v))


def render(level: Level) -> str:
    lowered = 12 if level.stage <= 45 else 0
    w, h = level.map_w, level.map_h
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
           f'renderorder="right-down" width="{w // TILE_W}" height="{h // TILE_H}" '
           f'tilewidth="{TILE_W}" tileheight="{TILE_H}" infinite="0" nextlayerid="2" '
           f'nextobjectid="{len(level.objs) + 1}">',
           ' <properties>',
           f'  <property name="teaches" value={quoteattr(level.teaches)}/>',
           ' </properties>',
           ' <objectgroup id="1" name="object">']
    for i, o in enumerate(level.objs, start=1):
        y_file = o.y + lowered                  # the game lowers levels 1-45 by 12 on reading
        values = {'type': o.kind, 'left': o.left, 'istl': o.istl, 'angle': o.angle,
                  'scale': o.scale, 'rotatetime': o.period if o.kind in TIMED_TURN else 0,
                  'tw': o.tw, 'th': o.th, 'mx': o.mx, 'my': o.my, 'mt': o.mt}
        out.append(f'  <object id="{i}" name={quoteattr(NAMES.get(o.kind, str(o.kind)))} '
                   f'x="{_num(o.x)}" y="{_num(h - y_file)}">')
        out.append('   <properties>')
        for key, kind in KEYS:
            out.append(f'    <property name="{key}" type="{kind}" '
                       f'value="{_value(kind, values[key])}"/>')
        out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
    out.append(' </objectgroup>')
    out.append('</map>')
    return '\n'.join(out) + '\n'
