#!/usr/bin/python3
"""What the browser game's packs hold, read back from the built page's PACK.data and PACK.js:
every file of res/ is in exactly one pack; a picture is the committed one or a palette copy of
it that nobody can see apart (the packing step's own limits, scripts/web_pack.py); the music is
shorter but as loud; everything else is byte for byte the committed file; and the title's pack
plus the game's code stay under the title's byte budget once compressed.

    packs_check.py PAGE_DIR REPO WORK_DIR

Exit 0: passed; 77: skipped (no built page here); anything else: failed (said what).
"""
import gzip
import json
import os
import re
import subprocess
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))

import web_pack  # noqa: E402

SKIP = 77
TITLE_BYTES = 3_000_000
# The re-encoded music's loudness (RMS) may move by at most this much.
LOUDNESS_DB = 1.0


def pack_files(page, name):
    with open(os.path.join(page, f"{name}.js"), encoding="utf-8") as f:
        found = re.search(r"loadPackage\((\{.*?\})\);?\s*\}\)\(\);", f.read(), re.S)
    metadata = json.loads(found.group(1))
    with open(os.path.join(page, f"{name}.data"), "rb") as f:
        data = f.read()
    return {e["filename"][len("/res/"):]: data[e["start"]:e["end"]] for e in metadata["files"]}


def rms_db(mp3, work):
    import numpy
    out = os.path.join(work, os.path.basename(mp3) + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", mp3, out], check=True)
    with wave.open(out) as w:
        x = numpy.frombuffer(w.readframes(w.getnframes()), numpy.int16).astype(float) / 32768
    return 10 * numpy.log10((x * x).mean())


def check(page, repo, work):
    faults = []
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        build = json.loads(re.search(r"var vmqBuild = (\{.*?\});", f.read()).group(1))
    res = os.path.join(repo, "res")
    committed = sorted(os.path.relpath(os.path.join(d, n), res)
                       for d, _, names in os.walk(res) for n in names if n != ".DS_Store")
    where = {}
    for name in build["packs"]:
        for rel, body in pack_files(page, name).items():
            if rel in where:
                faults.append(f"{rel} is in both {where[rel]} and {name}")
            where[rel] = name
            original = os.path.join(res, rel)
            if not os.path.exists(original):
                faults.append(f"{name} holds {rel}, which res/ does not have")
                continue
            packed = os.path.join(work, name + "-" + rel.replace("/", "_"))
            with open(packed, "wb") as f:
                f.write(body)
            with open(original, "rb") as f:
                same = f.read() == body
            if same:
                continue
            if rel.endswith(".png"):
                found = web_pack.palette_difference(original, packed)
                if (found is None or found[0] > web_pack.PALETTE_MEAN
                        or found[1] > web_pack.PALETTE_SHARE):
                    faults.append(f"{rel}: the packed picture differs visibly ({found})")
            elif rel in web_pack.MUSIC:
                change = rms_db(packed, work) - rms_db(original, work)
                if abs(change) > LOUDNESS_DB:
                    faults.append(f"{rel}: the packed track is {change:+.2f} dB louder")
            else:
                faults.append(f"{rel}: the packed file is not the committed one")
    for rel in committed:
        if rel not in where:
            faults.append(f"{rel} is in no pack")

    first = build["packs"][0]
    title = 0
    for name in ("index.html", "index.js", "index.wasm", f"{first}.js", f"{first}.data"):
        with open(os.path.join(page, name), "rb") as f:
            title += len(gzip.compress(f.read(), 9))
    print(f"packs check: {len(where)} files in {len(build['packs'])} packs; the title needs "
          f"{title} bytes gzip-compressed")
    if title > TITLE_BYTES:
        faults.append(f"the title needs {title} bytes compressed, more than {TITLE_BYTES}")
    return faults


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page, repo, work = argv[1:]
    if os.environ.get("VMQ_WEB") == "0" or not os.path.isfile(os.path.join(page, "index.html")):
        print("packs check: skipped, no browser game built here (./scripts/web --build)")
        return SKIP
    os.makedirs(work, exist_ok=True)
    faults = check(page, repo, work)
    for fault in faults:
        print(f"packs check: FAILED: {fault}")
    if faults:
        return 1
    print("packs check: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
