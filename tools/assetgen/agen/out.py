"""Where generated files go, and the record of what was written (for the contact sheet)."""
import os

from . import png

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
RES = os.path.join(ROOT, "res")

# relpath under res/ -> kind ("png", "sheet", "font", ...); filled as files are written.
written = {}


def res_path(rel: str) -> str:
    p = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def save_png(rel: str, canvas_or_array) -> None:
    arr = canvas_or_array.array() if hasattr(canvas_or_array, "array") else canvas_or_array
    png.write_png(res_path(rel), arr)
    written.setdefault(rel, "png")


def save_bytes(rel: str, data: bytes, kind: str) -> None:
    with open(res_path(rel), "wb") as f:
        f.write(data)
    written[rel] = kind


def save_text(rel: str, text: str, kind: str) -> None:
    save_bytes(rel, text.encode("utf-8"), kind)
