#!/usr/bin/python3
"""Region checks on the game's screenshots, in design points (540 x 304, origin bottom-left).

  pixels.py mean   IMG x y w h                 prints the region's mean "r g b"
  pixels.py near   IMG x y w h r g b tol       fails unless each channel's mean is within tol
  pixels.py differ IMG_A IMG_B x y w h min     fails unless the regions' means differ by min

Whole pictures, in pixels:

  pixels.py same IMG_A IMG_B MEAN SHARE N      fails unless both have one size, the mean absolute
                                               difference of each channel is at most MEAN and at
                                               most the fraction SHARE of pixels differ by more
                                               than N in some channel; prints the figures
  pixels.py bars IMG                           fails unless everything outside the show-all design
                                               area (540 x 304 scaled to fit, centred) is one
                                               colour and there is a bar; prints the colour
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


def pixels(path):
    """The picture as an int array of rows of (r, g, b)."""
    surface = cairo.ImageSurface.create_from_png(path)
    data = numpy.ndarray((surface.get_height(), surface.get_stride() // 4, 4), numpy.uint8,
                         surface.get_data())
    return data[:, :surface.get_width(), 2::-1].astype(int)  # BGRA in memory


def same(path_a, path_b, mean_max, share_max, n):
    a, b = pixels(path_a), pixels(path_b)
    if a.shape != b.shape:
        print(f"{path_a} is {a.shape[1]}x{a.shape[0]}, {path_b} is {b.shape[1]}x{b.shape[0]}")
        return 1
    diff = numpy.abs(a - b)
    mean = diff.mean(axis=(0, 1))
    share = float((diff.max(axis=2) > n).mean())
    verdict = "ok" if mean.max() <= mean_max and share <= share_max else "DIFFERENT"
    print(f"{path_b} vs {path_a}: mean abs difference r g b {mean[0]:.2f} {mean[1]:.2f} "
          f"{mean[2]:.2f} (max {mean_max}), {100 * share:.2f}% of pixels off by more than {n} "
          f"(max {100 * share_max:.2f}%): {verdict}")
    return 0 if verdict == "ok" else 1


def bars(path):
    p = pixels(path)
    h, w = p.shape[:2]
    scale = min(w / 540.0, h / 304.0)
    left, top = (w - 540 * scale) / 2, (h - 304 * scale) / 2
    # Edges rounded half up, as the game rounds its clip rectangle.
    x0, y0 = int(left + 0.5), int(top + 0.5)
    x1, y1 = int(left + 540 * scale + 0.5), int(top + 304 * scale + 0.5)
    outside = numpy.ones((h, w), bool)
    outside[y0:y1, x0:x1] = False
    if not outside.any():
        print(f"{path}: {w}x{h} has no letterbox bars")
        return 1
    colours = numpy.unique(p[outside].reshape(-1, 3), axis=0)
    if len(colours) != 1:
        print(f"{path}: the bars outside {x0},{y0}-{x1},{y1} hold {len(colours)} colours, "
              f"e.g. {colours[:4].tolist()}")
        return 1
    print(f"{path}: bars outside {x0},{y0}-{x1},{y1} are one colour {colours[0].tolist()}")
    return 0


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
    if cmd == "same":
        return same(argv[2], argv[3], float(argv[4]), float(argv[5]), float(argv[6]))
    if cmd == "bars":
        return bars(argv[2])
    sys.exit(f"unknown command {cmd}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
