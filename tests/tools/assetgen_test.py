"""The asset generator's pure parts: colours, the PNG writer, sheet packing and its plist, the
sound building blocks, and where output goes."""
from __future__ import annotations

import io
import os
import plistlib
import struct
import sys
import tempfile
import unittest
import wave
import zlib
from contextlib import redirect_stderr

import numpy as np
import numpy.typing as npt

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "assetgen"))

import assetgen  # noqa: E402
from agen import canvas, out, png, sheet, sounds  # noqa: E402
from agen.arrays import Image  # noqa: E402


def decode_png(data: bytes) -> tuple[list[bytes], Image]:
    """The chunk kinds and the RGBA pixels of a PNG as the generator writes them (8-bit RGBA,
    filters None and Up only)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    kinds, idat, pos = [], b"", 8
    width = height = 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, f"bad CRC in {kind!r}"
        kinds.append(kind)
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = np.frombuffer(zlib.decompress(idat), dtype=np.uint8).reshape(height, 1 + width * 4)
    rows = np.zeros((height, width * 4), dtype=np.uint8)
    for y in range(height):
        line = raw[y, 1:]
        if raw[y, 0] == 2:
            line = (line.astype(np.int16) + (rows[y - 1] if y else 0)).astype(np.uint8)
        else:
            assert raw[y, 0] == 0
        rows[y] = line
    return kinds, rows.reshape(height, width, 4)


def opaque_block(w: int, h: int, value: int) -> Image:
    img = np.zeros((h, w, 4), dtype=np.uint8)
    img[..., :3] = value
    img[..., 3] = 255
    return img


class Colours(unittest.TestCase):
    def test_rgba_reads_every_written_form(self) -> None:
        cases: list[tuple[canvas.Color, canvas.RGBA]] = [
            ("#ff0000", (1.0, 0.0, 0.0, 1.0)), ("#00ff0080", (0.0, 1.0, 0.0, 128 / 255)),
            ("336699", (0.2, 0.4, 0.6, 1.0)), ((0.1, 0.2, 0.3), (0.1, 0.2, 0.3, 1.0)),
            ((0.1, 0.2, 0.3, 0.4), (0.1, 0.2, 0.3, 0.4))]
        for written, expected in cases:
            with self.subTest(written=written):
                np.testing.assert_allclose(canvas.rgba(written), expected)

    def test_mix_and_shade_reach_their_ends(self) -> None:
        np.testing.assert_allclose(canvas.mix("#000000", "#ffffff", 0.5), (0.5, 0.5, 0.5, 1))
        np.testing.assert_allclose(canvas.shade("#336699", -1), (0, 0, 0, 1))
        np.testing.assert_allclose(canvas.shade("#336699", 1), (1, 1, 1, 1))
        np.testing.assert_allclose(canvas.shade("#336699", 0), canvas.rgba("#336699"))

    def test_a_canvas_gives_straight_alpha(self) -> None:
        cv = canvas.Canvas(4, 3)
        cv.rect(0, 0, 4, 3, fill="#ff000080")
        arr = cv.array()
        self.assertEqual(arr.shape, (3, 4, 4))
        self.assertTrue((arr[..., 0] == 255).all() and (arr[..., 1:3] == 0).all())
        self.assertTrue((arr[..., 3] == 128).all())

    def test_halo_rims_the_shape_and_keeps_it(self) -> None:
        img = np.zeros((9, 9, 4), dtype=np.uint8)
        img[4, 4] = (10, 20, 30, 255)
        rimmed = canvas.haloed(img, radius=2.0, color=(200, 100, 50))
        self.assertEqual(tuple(rimmed[4, 4]), (10, 20, 30, 255))
        self.assertEqual(tuple(rimmed[4, 5]), (200, 100, 50, 255))   # inside the rim
        self.assertTrue(0 < rimmed[4, 6, 3] < 255)                    # its soft edge
        self.assertEqual(tuple(rimmed[0, 0]), (0, 0, 0, 0))          # beyond it
        clear = canvas.haloed(np.zeros((5, 5, 4), dtype=np.uint8))
        self.assertFalse(clear.any())


class PngWriter(unittest.TestCase):
    def test_pixels_come_back_and_no_chunk_carries_a_time(self) -> None:
        rng = np.random.default_rng(3)
        for w, h in ((1, 1), (3, 2), (17, 9)):
            img = rng.integers(0, 256, size=(h, w, 4), dtype=np.uint8)
            with self.subTest(size=(w, h)):
                kinds, pixels = decode_png(png.encode_rgba(img))
                self.assertEqual(kinds, [b"IHDR", b"IDAT", b"IEND"])
                np.testing.assert_array_equal(pixels, img)

    def test_refuses_what_is_not_rgba_bytes(self) -> None:
        refused: list[npt.NDArray[np.generic]] = [np.zeros((2, 2, 3), np.uint8),
                                                  np.zeros((2, 2, 4), np.float32)]
        for bad in refused:
            with self.subTest(shape=bad.shape, dtype=bad.dtype), self.assertRaises(AssertionError):
                png.encode_rgba(bad)


class SheetPacking(unittest.TestCase):
    def frames(self) -> list[tuple[str, Image]]:
        framed = np.zeros((30, 20, 4), dtype=np.uint8)
        framed[2:22, 3:10] = opaque_block(7, 20, 90)    # trimmed to 7 x 20 at (3, 2)
        return [("wide.png", opaque_block(60, 8, 10)), ("tall.png", opaque_block(6, 50, 20)),
                ("dot.png", opaque_block(1, 1, 30)), ("clear.png", np.zeros((12, 12, 4), np.uint8)),
                ("framed.png", framed)] + [(f"n{i}.png", opaque_block(16, 16, 40 + i))
                                           for i in range(6)]

    def test_trim_keeps_the_opaque_part_and_a_pixel_of_a_clear_frame(self) -> None:
        framed = self.frames()[4][1]
        part, x, y = sheet.trim(framed)
        self.assertEqual((part.shape[1], part.shape[0], x, y), (7, 20, 3, 2))
        part, x, y = sheet.trim(np.zeros((12, 12, 4), np.uint8))
        self.assertEqual((part.shape[:2], x, y), ((1, 1), 0, 0))

    def test_frames_do_not_touch_and_rebuild_their_source(self) -> None:
        frames = self.frames()
        atlas, entries = sheet.pack(frames)
        boxes = [e["frame"] for e in entries]
        for i, (ax, ay, aw, ah) in enumerate(boxes):
            self.assertTrue(ax + aw <= atlas.shape[1] and ay + ah <= atlas.shape[0])
            for bx, by, bw, bh in boxes[i + 1:]:
                apart = (ax + aw + sheet.PAD <= bx or bx + bw + sheet.PAD <= ax or
                         ay + ah + sheet.PAD <= by or by + bh + sheet.PAD <= ay)
                self.assertTrue(apart, f"{entries[i]['name']} is within {sheet.PAD} px of "
                                       f"a frame at {(bx, by, bw, bh)}")
        for (name, img), e in zip(frames, entries):
            with self.subTest(frame=name):
                fx, fy, fw, fh = e["frame"]
                sx, sy, sw, sh = e["src"]
                self.assertEqual(e["size"], (img.shape[1], img.shape[0]))
                rebuilt = np.zeros_like(img)
                rebuilt[sy:sy + sh, sx:sx + sw] = atlas[fy:fy + fh, fx:fx + fw]
                np.testing.assert_array_equal(rebuilt, img)

    def test_the_plist_says_what_the_packer_placed(self) -> None:
        atlas, entries = sheet.pack(self.frames())
        doc = plistlib.loads(sheet.plist_text(entries, "t.png", (atlas.shape[1],
                                                                 atlas.shape[0])).encode())
        self.assertEqual(doc["metadata"]["textureFileName"], "t.png")
        self.assertEqual(sheet._pair(doc["metadata"]["size"]), (atlas.shape[1], atlas.shape[0]))
        for e in entries:
            with self.subTest(frame=e["name"]):
                written = doc["frames"][e["name"]]
                fx, fy, fw, fh = e["frame"]
                self.assertEqual(sheet._rect(written["frame"]), ((fx, fy), (fw, fh)))
                sx, sy, sw, sh = e["src"]
                self.assertEqual(sheet._rect(written["sourceColorRect"]), ((sx, sy), (sw, sh)))
                self.assertEqual(sheet._pair(written["offset"]), e["offset"])
                self.assertFalse(written["rotated"])
        # The trimmed part's centre from the untrimmed frame's centre, y up.
        framed = next(e for e in entries if e["name"] == "framed.png")
        self.assertEqual(framed["offset"], (3 + 3.5 - 10, 15 - (2 + 10)))


class SoundBlocks(unittest.TestCase):
    def test_pitch_and_envelopes(self) -> None:
        self.assertAlmostEqual(sounds.midi(69), 440.0)
        self.assertAlmostEqual(sounds.midi(81), 880.0)
        n = sounds.SR // 2
        e = sounds.env_adsr(n, a=0.01, d=0.05, s=0.6, r=0.05)
        self.assertEqual(len(e), n)
        self.assertEqual(e[0], 0.0)
        self.assertAlmostEqual(float(e[int(0.01 * sounds.SR)]), 1.0, places=2)
        self.assertAlmostEqual(float(e[n // 2]), 0.6)
        self.assertAlmostEqual(float(e[-1]), 0.0, places=3)
        short = sounds.env_adsr(10)  # shorter than its own attack and release
        self.assertEqual(len(short), 10)
        self.assertTrue((short >= 0).all() and (short <= 1).all())

    def test_place_and_place_looped(self) -> None:
        buf = np.zeros(sounds.SR)
        tail = np.ones(sounds.SR // 4)
        sounds.place(buf, tail, 0.9)          # runs past the end: the rest is dropped
        self.assertEqual(buf.sum(), sounds.SR - int(0.9 * sounds.SR))
        loop = np.zeros(sounds.SR)
        sounds.place_looped(loop, tail, 0.9)  # the rest goes on at the start
        self.assertEqual(loop.sum(), len(tail))
        self.assertEqual(loop[0], 1.0)
        self.assertEqual(loop[len(tail) - (sounds.SR - int(0.9 * sounds.SR)) - 1], 1.0)

    def test_levelling_meets_its_loudness_and_peak(self) -> None:
        t = sounds.t_axis(0.5)
        spiky = np.sin(2 * np.pi * 220 * t) * 0.1
        spiky[100] = 0.9                      # one sharp peak that would hold the rest down
        for x in (np.sin(2 * np.pi * 440 * t) * 0.01, spiky):
            y = sounds.level(x, -9.0, peak_db=-1.0)
            self.assertAlmostEqual(20 * np.log10(sounds.loudest(y)), -9.0, delta=0.3)
            self.assertLessEqual(float(np.max(np.abs(y))), 10 ** (-1.0 / 20) + 1e-9)

    def test_filters_keep_their_stated_gains(self) -> None:
        t = sounds.t_axis(0.3)
        steady = slice(len(t) // 2, None)
        cases = (("resonator at its centre",
                  sounds.resonate(np.sin(2 * np.pi * 800 * t), 800, 100), 0.0),
                 ("low-pass an octave up",
                  sounds.lowpass2(np.sin(2 * np.pi * 2000 * t), 1000), -12.3))
        for name, y, expected_db in cases:
            with self.subTest(filter=name):
                gain_db = 20 * np.log10(np.max(np.abs(y[steady])))
                self.assertAlmostEqual(gain_db, expected_db, delta=0.5)

    def test_a_wav_holds_the_clipped_samples(self) -> None:
        x = np.array([0.0, 0.5, -0.5, 2.0, -2.0])
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "a.wav")
            sounds.write_wav(path, sounds.fade_ends(np.ones(sounds.SR // 10), ms=2))
            with wave.open(path) as w:
                faded = np.frombuffer(w.readframes(w.getnframes()), "<i2")
            self.assertEqual((faded[0], faded[-1], faded[len(faded) // 2]), (0, 0, 32767))
            sounds.write_wav(path, x)
            with wave.open(path) as w:
                self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()),
                                 (1, 2, sounds.SR))
                self.assertEqual(list(np.frombuffer(w.readframes(5), "<i2")),
                                 [0, 16383, -16383, 32767, -32767])


class Output(unittest.TestCase):
    def setUp(self) -> None:
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = tmp.name
        out.set_out_root(self.root)
        self.addCleanup(out.set_out_root, out.ROOT)
        self.addCleanup(setattr, out, "detail_pass", False)

    def test_files_go_under_the_chosen_root(self) -> None:
        out.save_text("layouts/a.csb", "{}\n", "layout")
        out.save_png("image/a.png", opaque_block(2, 2, 7))
        out.detail_pass = True
        out.save_png("image/a.png", opaque_block(4, 4, 7))
        out.save_text("layouts/a.csb", "not in the finer set", "layout")
        out.detail_pass = False
        found = sorted(os.path.relpath(os.path.join(d, f), self.root)
                       for d, _, fs in os.walk(self.root) for f in fs)
        self.assertEqual(found, ["res/3x/image/a.png", "res/image/a.png", "res/layouts/a.csb"])
        with open(os.path.join(self.root, "res", "layouts", "a.csb"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "{}\n")

    def test_the_command_line_refuses_what_it_cannot_do(self) -> None:
        for argv in (["assetgen.py", "--out"], ["assetgen.py", "--out", self.root, "nosuch"],
                     ["assetgen.py", "sound"]):
            with self.subTest(argv=argv), redirect_stderr(io.StringIO()) as err:
                self.assertEqual(assetgen.main(argv), 2)
                self.assertIn("assetgen:", err.getvalue())
        self.assertEqual(os.listdir(self.root), [])


if __name__ == "__main__":
    unittest.main()
