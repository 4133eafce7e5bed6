"""The two UI layout files (.csb, our JSON layout format described in docs/formats.md)."""
import json
from collections.abc import Sequence
from typing import Any

from .out import save_text

W, H = 540, 304


def _write(rel: str, root: dict[str, Any], sheets: Sequence[str] = ()) -> None:
    doc = {"format": "vmq-csb", "version": 1, "spriteSheets": list(sheets), "root": root}
    save_text(rel, json.dumps(doc, indent=1) + "\n", "layout")


def main_scene() -> None:
    """Level select: four chapter pages of twelve level buttons (6 x 2), locked look by default,
    and the four page dots under the page view."""
    page_h = 226
    pages = []
    for c in range(1, 5):
        buttons = []
        for k in range(12):
            n = 12 * (c - 1) + k + 1
            col, row = k % 6, k // 6
            buttons.append({
                "type": "Button", "name": f"sb{n}",
                "position": [45 + 90 * col, 164 - 96 * row], "scale": 0.4, "zoomScale": 0.05,
                "normal": {"file": "res/selectButton_lock.png"},
            })
        pages.append({"type": "Panel", "name": f"Panel_{c}", "size": [W, page_h],
                      "children": buttons})
    dots = [{"type": "Sprite", "name": f"point{i}", "position": [234 + 24 * (i - 1), 24],
             "scale": 0.45, "z": 2,
             "image": {"file": "res/select_circle_2.png" if i == 1 else "res/select_circle_1.png"}}
            for i in range(1, 5)]
    root = {"type": "Node", "name": "root", "size": [W, H], "children": [
        {"type": "Sprite", "name": "backdrop", "position": [W / 2, H / 2], "scale": 0.5,
         "image": {"file": "res/bg/playingBG_0.png"}},
        {"type": "Panel", "name": "shade", "position": [0, 0], "size": [W, H],
         "background": {"color": [255, 255, 255], "opacity": 60}},
        {"type": "PageView", "name": "PV", "position": [0, 36], "size": [W, page_h],
         "turnThreshold": 0.2, "scrollTime": 0.3, "children": pages},
    ] + dots}
    _write("MainScene.csb", root)


def buy_guys() -> None:
    """Character shop tab: the scroll view with a card, a button and (for the two characters that
    are bought) a price/status sprite per character."""
    items = []
    for i, (kind, btn) in enumerate((("zk", "zkBtn"), ("bfx", "bfxBtn"), ("szj", "szjBtn"))):
        x = 46 + 92 * i
        items.append({"type": "Sprite", "name": f"card_{kind}", "position": [x, 86],
                      "scale": 0.25, "image": {"file": f"res/image/shop/card_{kind}.png"}})
        normal = "res/image/shop/btn_cloth_choose.png" if kind == "zk" else \
            "res/image/shop/btn_cloth_buy.png"
        items.append({"type": "Button", "name": btn, "position": [x, 18], "scale": 0.42,
                      "zoomScale": 0.05, "normal": {"file": normal}, "z": 2})
    for kind, name, x in (("bfx", "shop_cloth_buy2", 138), ("szj", "shop_cloth_buy4", 230)):
        items.append({"type": "Sprite", "name": name, "position": [x, 46], "scale": 0.35, "z": 1,
                      "image": {"file": "res/image/shop/shop_cloth_price.png"}})
    # The board's inside runs from about 45 to 165 points up (under the tab row); the buttons
    # sit at 50-82, the price tags at 83-105 and the cards above them, all inside it.
    root = {"type": "Node", "name": "root", "size": [W, H], "children": [
        {"type": "ScrollView", "name": "scollview", "position": [132, 48], "size": [276, 116],
         "innerSize": [276, 116], "direction": "horizontal", "touchEnabled": True,
         "children": items},
    ]}
    _write("buyGuysLayer.csb", root)


def generate() -> None:
    main_scene()
    buy_guys()
