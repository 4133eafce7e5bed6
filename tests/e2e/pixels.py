#!/usr/bin/python3
"""Region checks on the game's screenshots, in design points (540 x 304, origin bottom-left).

  pixels.py mean   IMG x y w h                 prints the region's mean "r g b"
  pixels.py near   IMG x y w h r g b tol       fails unless each channel's mean is within tol
  pixels.py differ IMG_A IMG_B x y w h min     fails unless the regions' means differ by min
"""
import sys

import cairo
import numpy


def region(path, x, y, w, h):
    surface = cairo.ImageSurface.create_from_png(path)
    scale = surface.get_width() / 540.0
    data = numpy.ndarray((surface.get_height(), surface.get_stride() // 4, 4), numpy.uint8,
                         surface.get_data())
    top = surface.get_height() - int((y + h) * scale)
    bottom = surface.get_height() - int(y * scale)
    left, right = int(x * scale), int((x + w) * scale)
    part = data[max(top, 0):bottom, max(left, 0):right, :3].reshape(-1, 3).astype(float)
    if part.size == 0:
        sys.exit(f"{path}: region {x},{y} {w}x{h} is outside the picture")
    b, g, r = part.mean(axis=0)  # cairo keeps pixels as BGRA in memory
    return numpy.array([r, g, b])


def main(argv):
    cmd = argv[1]
    if cmd == "mean":
        print(" ".join(f"{v:.0f}" for v in region(argv[2], *map(float, argv[3:7]))))
        return 0
    if cmd == "near":
        got = region(argv[2], *map(float, argv[3:7]))
        want = numpy.array(list(map(float, argv[7:10])))
        if numpy.abs(got - want).max() > float(argv[10]):
            print(f"{argv[2]}: region {argv[3:7]} is {got.round()} , expected {want} +- {argv[10]}")
            return 1
        return 0
    if cmd == "differ":
        a = region(argv[2], *map(float, argv[4:8]))
        b = region(argv[3], *map(float, argv[4:8]))
        if numpy.abs(a - b).max() < float(argv[8]):
            print(f"{argv[2]} and {argv[3]}: region {argv[4:8]} looks the same ({a.round()})")
            return 1
        return 0
    sys.exit(f"unknown command {cmd}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
