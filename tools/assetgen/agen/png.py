"""Deterministic PNG writer: RGBA8, no ancillary chunks (no time stamps), zlib level 9."""
import struct
import zlib

import numpy as np


def _chunk(kind: bytes, data: bytes) -> bytes:
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def encode_rgba(img: np.ndarray) -> bytes:
    """img: HxWx4 uint8, straight (not premultiplied) alpha."""
    assert img.dtype == np.uint8 and img.ndim == 3 and img.shape[2] == 4
    h, w, _ = img.shape
    # Filter "Up" on every row but the first: flat art compresses much better.
    rows = img.reshape(h, w * 4).astype(np.int16)
    up = np.empty_like(rows)
    up[0] = rows[0]
    up[1:] = (rows[1:] - rows[:-1]) & 0xFF
    filt = np.empty((h, 1), dtype=np.int16)
    filt[0] = 0
    filt[1:] = 2
    raw = np.concatenate([filt, up], axis=1).astype(np.uint8).tobytes()
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) +
            _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def write_png(path: str, img: np.ndarray) -> None:
    with open(path, "wb") as f:
        f.write(encode_rgba(img))
