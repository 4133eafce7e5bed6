"""Where generated files go, and the record of what was written (for the contact sheet)."""
import os
from typing import TYPE_CHECKING

from . import png
from .arrays import Image

if TYPE_CHECKING:
    from .canvas import Canvas

# The repository: every generated file goes to the same place under the output root, which is
# the repository itself unless a run asks for another folder (to compare against what is committed).
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
out_root = ROOT


def set_out_root(path: str) -> None:
    global out_root
    out_root = os.path.abspath(path)


def out_path(rel: str) -> str:
    """rel: a path from the repository root (res/..., cmake/..., platform/...); folders made."""
    p = os.path.join(out_root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p

# relpath under res/ -> kind ("png", "sheet", "font", ...); filled as files are written.
written: dict[str, str] = {}


# The finer picture set for windows larger than twice the design size: the same pictures under
# res/3x/ (same names), drawn with more pixels per unit. Set while that set is drawn: pictures
# go there, and nothing else is written (sheets keep their frames in the plain set's units).
DETAIL_DIR = "3x"
detail_pass = False


def res_path(rel: str) -> str:
    return out_path(os.path.join("res", DETAIL_DIR, rel) if detail_pass else
                    os.path.join("res", rel))


def save_png(rel: str, canvas_or_array: "Canvas | Image") -> None:
    arr = canvas_or_array.array() if hasattr(canvas_or_array, "array") else canvas_or_array
    png.write_png(res_path(rel), arr)
    written.setdefault(rel, "png")


def save_bytes(rel: str, data: bytes, kind: str) -> None:
    if detail_pass:
        return  # sheets, fonts, layouts and animations: the plain set's serve both
    with open(res_path(rel), "wb") as f:
        f.write(data)
    written[rel] = kind


def save_text(rel: str, text: str, kind: str) -> None:
    save_bytes(rel, text.encode("utf-8"), kind)
