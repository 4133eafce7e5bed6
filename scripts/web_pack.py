#!/usr/bin/python3
"""Packs the browser game after the link, from the committed res/, into the page's folder:

  - res/ split into the packs of platform/web/packs.txt (PACK.data + PACK.js each, Emscripten's
    file packager), pictures with a palette where nobody can see the difference (see
    PALETTE_MEAN and PALETTE_SHARE), the background music at a phone's bit rate (MUSIC_LAME);
  - index.wasm shrunk and stripped with Binaryen's wasm-opt;
  - the build's version (a hash of everything served) written into index.html and sw.js, whose
    files are then asked for as NAME?v=VERSION, so an old page never mixes with new files;
  - the web app manifest, icons (and favicon.ico), the service worker and a default
    online.json (only when none is there: a deployer's own stays);
  - every compressible file also as NAME.br and NAME.gz, for servers that send them as they are
    (scripts/web-serve does).

    web_pack.py REPO PAGE_DIR WORK_DIR

The palette pictures, re-encoded tracks, shrunk wasm and compressed files are kept by the hash
of their source in $VMQ_WEB_PACK_CACHE (scripts/web: ~/.cache/vmqotl-web/pack, shared by every
clone), else in WORK_DIR/cache.

Needs pngquant, lame, brotli, wasm-opt and Python's cairo and numpy (Debian: pngquant lame
brotli binaryen python3-cairo python3-numpy).
"""
import concurrent.futures
import fnmatch
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import threading

# A picture keeps a palette only when, against the original (premultiplied RGBA, 0..255), the
# mean difference of every channel is at most PALETTE_MEAN and at most PALETTE_SHARE of its
# pixels differ by more than PALETTE_NEAR in some channel. Otherwise the original is packed.
PALETTE_MEAN = 1.0
PALETTE_SHARE = 0.005
PALETTE_NEAR = 16
PNGQUANT = ["pngquant", "--quality=70-100", "--speed=1", "--strip", "--force"]

# Background music: mono (the tracks are mono already) at 64 kbit/s and 32 kHz, which keeps
# everything up to 14 kHz, above what a phone's speaker gives back.
MUSIC = ["audio/theme.mp3", "audio/gameMusic.mp3"]
MUSIC_LAME = ["-m", "m", "-b", "64", "--resample", "32", "-q", "2"]

# Served files worth compressing (pictures and sounds are compressed already, but the packs hold
# text files too).
COMPRESS = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".txt")

# Bumped when the processing of a file changes, so cached results are made again.
PROCESS_VERSION = "1"


def log(text):
    print(f"web pack: {text}", flush=True)


def read_packs(path):
    """[(pack, pattern)] in rule order, and the packs in the order they are first named."""
    rules, order, current = [], [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line:
                continue
            if not raw[0].isspace():
                name, sep, rest = line.partition(":")
                if not sep or not re.fullmatch(r"[a-z][a-z0-9]*", name.strip()):
                    sys.exit(f"{path}:{number}: expected 'pack: patterns', got '{line}'")
                current = name.strip()
                if current not in order:
                    order.append(current)
                line = rest
            elif current is None:
                sys.exit(f"{path}:{number}: patterns before the first 'pack:'")
            rules.extend((current, p) for p in line.split())
    if not order:
        sys.exit(f"{path}: names no pack")
    return rules, order


def assign(files, rules, order):
    """{pack: [file]}: each file to the first rule it matches; a .plist to its picture's pack."""
    packs = {name: [] for name in order}
    where = {}
    for rel in files:
        if rel.endswith(".plist") and rel[:-6] + ".png" in files:
            continue
        for pack, pattern in rules:
            if fnmatch.fnmatchcase(rel, pattern):
                where[rel] = pack
                break
        else:
            where[rel] = order[-1]
    for rel in files:
        if rel.endswith(".plist") and rel[:-6] + ".png" in files:
            where[rel] = where[rel[:-6] + ".png"]
        packs[where[rel]].append(rel)
    return packs


def picture_pixels(path):
    import cairo
    import numpy
    surface = cairo.ImageSurface.create_from_png(path)
    data = numpy.ndarray((surface.get_height(), surface.get_stride() // 4, 4), numpy.uint8,
                         surface.get_data())
    return data[:, :surface.get_width(), :].astype(int)


def palette_difference(original, packed):
    """(largest per-channel mean difference, share of pixels off by more than PALETTE_NEAR),
    or None when the two pictures differ in size."""
    import numpy
    a, b = picture_pixels(original), picture_pixels(packed)
    if a.shape != b.shape:
        return None
    diff = numpy.abs(a - b)
    return float(diff.mean(axis=(0, 1)).max()), float((diff.max(axis=2) > PALETTE_NEAR).mean())


def palette_invisible(original, packed):
    found = palette_difference(original, packed)
    return found is not None and found[0] <= PALETTE_MEAN and found[1] <= PALETTE_SHARE


def sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def made_once(cache, key, make):
    """The path of cache/`key`, made by make(tmp) (which writes the file tmp) when it is not there
    yet: a rebuild, or another clone, of the same input reuses it."""
    done = os.path.join(cache, key)
    if not os.path.exists(done):
        tmp = f"{done}.{os.getpid()}.{threading.get_ident()}.tmp"  # another build may make it too
        make(tmp)
        os.replace(tmp, done)
    return done


def processed(repo, rel, cache):
    """The file to pack for res/`rel`: a cached palette picture or re-encoded track, or the
    committed file itself."""
    source = os.path.join(repo, "res", rel)
    kind = "music" if rel in MUSIC else "png" if rel.endswith(".png") else None
    if kind is None:
        return source
    key = hashlib.sha256(f"{PROCESS_VERSION} {kind} {sha(source)}".encode()).hexdigest()[:24]
    done = os.path.join(cache, key + os.path.splitext(rel)[1])
    kept = os.path.join(cache, key + ".original")  # marks "the original is better"
    if os.path.exists(kept):
        return source
    if os.path.exists(done):
        return done
    tmp = f"{done}.{os.getpid()}.tmp"  # another build may be making the same file
    if kind == "png":
        result = subprocess.run(PNGQUANT + ["--output", tmp, source], capture_output=True)
        better = (result.returncode == 0 and os.path.getsize(tmp) < os.path.getsize(source)
                  and palette_invisible(source, tmp))
    else:
        wav = tmp + ".wav"
        subprocess.run(["lame", "--quiet", "--decode", source, wav], check=True)
        subprocess.run(["lame", "--quiet", *MUSIC_LAME, wav, tmp], check=True)
        os.remove(wav)
        better = os.path.getsize(tmp) < os.path.getsize(source)
    if better:
        os.replace(tmp, done)
        return done
    if os.path.exists(tmp):
        os.remove(tmp)
    open(kept, "w").close()
    return source


def file_packager():
    emcc = shutil.which("emcc")
    if not emcc:
        sys.exit("web pack: no emcc on PATH")
    tool = os.path.join(os.path.dirname(os.path.realpath(emcc)), "tools", "file_packager.py")
    if not os.path.exists(tool):
        sys.exit(f"web pack: no Emscripten file packager at {tool}")
    return tool


def make_pack(name, files, repo, page, work, cache):
    stage = os.path.join(work, "stage", name)
    shutil.rmtree(stage, ignore_errors=True)
    for rel in files:
        target = os.path.join(stage, "res", rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(processed(repo, rel, cache), target)
    data, js = os.path.join(page, f"{name}.data"), os.path.join(page, f"{name}.js")
    # Names relative to the page: the packager fetches the data by the name it is given.
    subprocess.run([sys.executable, file_packager(), f"{name}.data", "--preload",
                    f"{os.path.join(stage, 'res')}@/res", f"--js-output={name}.js", "--no-node"],
                   check=True, stdout=subprocess.DEVNULL, cwd=page)
    # The packager names each package with a random id (its own IndexedDB cache's key); the
    # data's hash instead keeps a rebuild of the same files the same version.
    with open(js, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"""(["'])package_uuid\1: *(["'])[^"']*\2""",
                  f'"package_uuid": "{sha(data)[:32]}"', text)
    with open(js, "w", encoding="utf-8") as f:
        f.write(text)


def shrink_wasm(page, cache):
    wasm = os.path.join(page, "index.wasm")
    before = os.path.getsize(wasm)
    # VMQ_WEB_KEEP_NAMES=1 keeps the functions' names (a build linked with --profiling-funcs),
    # so that the browser's profiler names where a frame's time goes.
    strip = ["-g"] if os.environ.get("VMQ_WEB_KEEP_NAMES") == "1" else ["--strip-debug"]
    options = ["-Oz", *strip, "--strip-producers",
               "--enable-bulk-memory", "--enable-sign-ext", "--enable-mutable-globals"]
    key = hashlib.sha256(f"{PROCESS_VERSION} wasm-opt {' '.join(options)} {sha(wasm)}".encode())
    shrunk = made_once(cache, key.hexdigest()[:24] + ".wasm",
                       lambda tmp: subprocess.run(["wasm-opt", *options, wasm, "-o", tmp],
                                                  check=True))
    shutil.copyfile(shrunk, wasm + ".tmp")
    os.replace(wasm + ".tmp", wasm)
    log(f"index.wasm {before} -> {os.path.getsize(wasm)} bytes")


def write_favicon(png, ico):
    """favicon.ico, which browsers ask for beside any page: the 32 px icon as the one PNG entry
    of an icon file."""
    import struct
    with open(png, "rb") as f:
        data = f.read()
    width, height = struct.unpack(">II", data[16:24])
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), 6 + 16)
    with open(ico, "wb") as f:
        f.write(header + entry + data)


def gzipped(raw, tmp):
    with open(tmp, "wb") as f:
        f.write(gzip.compress(raw, 9, mtime=0))


def brotlied(path, tmp):
    subprocess.run(["brotli", "-q", "11", "-o", tmp, path], check=True)


def compress(path, cache):
    """PATH.br and PATH.gz beside PATH, each only when smaller."""
    with open(path, "rb") as f:
        raw = f.read()
    digest = hashlib.sha256(raw).hexdigest()
    for suffix, make in ((".gz", lambda tmp: gzipped(raw, tmp)),
                         (".br", lambda tmp: brotlied(path, tmp))):
        key = hashlib.sha256(f"{PROCESS_VERSION} {suffix} {digest}".encode()).hexdigest()[:24]
        packed = made_once(cache, key + suffix, make)
        target = path + suffix
        if os.path.getsize(packed) < len(raw):
            shutil.copyfile(packed, target)
        elif os.path.exists(target):
            os.remove(target)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    repo, page, work = (os.path.abspath(a) for a in argv[1:])
    web = os.path.join(repo, "platform", "web")
    cache = os.environ.get("VMQ_WEB_PACK_CACHE") or os.path.join(work, "cache")
    os.makedirs(cache, exist_ok=True)

    res = os.path.join(repo, "res")
    files = sorted(os.path.relpath(os.path.join(d, n), res)
                   for d, _, names in os.walk(res) for n in names if n != ".DS_Store")
    rules, order = read_packs(os.path.join(web, "packs.txt"))
    if order[0] != "title":
        sys.exit("web pack: the first pack of platform/web/packs.txt must be 'title' "
                 "(index.html loads it before the game)")
    # The packed res/ of builds before the split.
    for stale in ("index.data", "index.data.gz", "index.data.br"):
        if os.path.exists(os.path.join(page, stale)):
            os.remove(os.path.join(page, stale))
    packs = assign(set(files), rules, order)
    for name in order:
        make_pack(name, sorted(packs[name]), repo, page, work, cache)
        log(f"{name}: {len(packs[name])} files, {os.path.getsize(os.path.join(page, name + '.data'))} bytes")

    shrink_wasm(page, cache)

    icons = os.path.join(web, "icons")
    os.makedirs(os.path.join(page, "icons"), exist_ok=True)
    for name in sorted(os.listdir(icons)):
        shutil.copyfile(os.path.join(icons, name), os.path.join(page, "icons", name))
    write_favicon(os.path.join(icons, "icon-32.png"), os.path.join(page, "favicon.ico"))
    shutil.copyfile(os.path.join(web, "manifest.webmanifest"),
                    os.path.join(page, "manifest.webmanifest"))
    online = os.path.join(page, "online.json")
    if not os.path.exists(online):
        with open(online, "w") as f:
            f.write("{}\n")

    # Everything the game needs, with its size: the page's loading bar and the service worker.
    served = ["index.js", "index.wasm"] + [f"{n}.{e}" for n in order for e in ("js", "data")]
    sizes = {name: os.path.getsize(os.path.join(page, name)) for name in served}
    version = hashlib.sha256("".join(f"{n} {sha(os.path.join(page, n))}\n"
                                     for n in served).encode()).hexdigest()[:12]
    build = {"version": version, "packs": order, "sizes": sizes}
    with open(os.path.join(web, "page.js"), encoding="utf-8") as f:
        page_js = f.read()
    with open(os.path.join(repo, "cmake", "desktop", "icons", "hicolor", "scalable", "apps",
                           "vmqotl.svg"), encoding="utf-8") as f:
        icon = re.sub(r"^<\?xml[^>]*>\s*", "", f.read())
        icon = icon.replace("<svg ", '<svg aria-hidden="true" ', 1)
    for name, source in (("index.html", os.path.join(page, "index.html")),
                         ("sw.js", os.path.join(web, "sw.js"))):
        with open(source, encoding="utf-8") as f:
            text = f.read()
        text = text.replace("__VMQ_PAGE_JS__", page_js)
        # The loading screen's icon, and the other cards' (ids made unique).
        text = text.replace("__VMQ_ICON_SVG__", icon, 1)
        text = text.replace("__VMQ_ICON_SVG__", re.sub(r'(id="|url\(#|href="#)([a-z0-9]+)',
                                                       r"\1\2-card", icon))
        text = text.replace("__VMQ_BUILD__", json.dumps(build, sort_keys=True))
        # page.js loads the game's scripts itself, after the loading screen has been painted.
        text = re.sub(r'<script[^>]*src="index\.js"[^>]*></script>', "", text)
        with open(os.path.join(page, name), "w", encoding="utf-8") as f:
            f.write(text)

    compressible = [os.path.join(page, name) for name in sorted(os.listdir(page))
                    if name.endswith(COMPRESS) and os.path.isfile(os.path.join(page, name))]
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for _ in pool.map(lambda path: compress(path, cache), compressible):
            pass
    log(f"version {version}")


if __name__ == "__main__":
    main(sys.argv)
