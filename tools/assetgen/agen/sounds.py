"""Every sound of the game, synthesised here (no recorded samples): two looping music tracks and
the effects. Effects are written as 16-bit mono wav or encoded to mp3 with `lame`.

Loops: a music track is rendered on a circle: a note that still rings at the loop point goes on
at the start of the file, so the last sample runs on into the first with no pause and no step.
lame writes its encoder delay and padding into the LAME tag, and the game's decoder (mpg123 in
SDL2_mixer) trims both, so the decoded track has exactly the rendered length and joins itself.
Effects fade in and out over a few milliseconds; the reaction sounds are sung by a small voice
model (harmonics shaped by moving formants, gliding pitch) instead of stepping oscillators."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .out import res_path, written

SR = 44100


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def env_adsr(n, a=0.005, d=0.05, s=0.6, r=0.05):
    e = np.ones(n) * s
    na, nd, nr = int(a * SR), int(d * SR), int(r * SR)
    na = min(na, n)
    e[:na] = np.linspace(0, 1, na, endpoint=False)
    nd = min(nd, max(0, n - na))
    e[na:na + nd] = np.linspace(1, s, nd, endpoint=False)
    nr = min(nr, n)
    if nr > 0:
        e[n - nr:] *= np.linspace(1, 0, nr)
    return e


def env_perc(n, decay):
    t = np.arange(n) / SR
    e = np.exp(-t / decay)
    a = min(n, int(0.003 * SR))
    e[:a] *= np.linspace(0, 1, a)
    r = min(n, int(0.01 * SR))
    e[n - r:] *= np.linspace(1, 0, r)
    return e


def osc(kind, freq, n, phase=0.0):
    """freq: scalar or per-sample array (Hz)."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = phase + 2 * np.pi * np.cumsum(f) / SR
    if kind == "sine":
        return np.sin(ph)
    if kind == "square":
        return np.sign(np.sin(ph)) * 0.6
    if kind == "saw":
        return ((ph / np.pi) % 2.0 - 1.0) * 0.6
    if kind == "tri":
        return (2 / np.pi) * np.arcsin(np.sin(ph))
    raise ValueError(kind)


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def lowpass(x, cutoff):
    """One-pole low-pass."""
    a = np.exp(-2 * np.pi * cutoff / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):  # effects are short; the music uses no filtered noise per sample
        acc = (1 - a) * x[i] + a * acc
        y[i] = acc
    return y


def bandish(x, lo, hi):
    return lowpass(x, hi) - lowpass(x, lo)


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def bell(freq, dur, decay=0.35):
    n = int(dur * SR)
    e = env_perc(n, decay)
    return e * (osc("sine", freq, n) + 0.35 * osc("sine", freq * 2.01, n) +
                0.12 * osc("sine", freq * 3.98, n))


def place(buf, x, at):
    i = int(at * SR)
    j = min(len(buf), i + len(x))
    if j > i:
        buf[i:j] += x[:j - i]


def place_looped(buf, x, at):
    """Adds x at `at` on a loop of len(buf) samples: what runs past the end goes on at the start."""
    i = int(at * SR) % len(buf)
    while len(x):
        j = min(len(buf), i + len(x))
        buf[i:j] += x[:j - i]
        x = x[j - i:]
        i = 0


def normalise(x, rms_db, peak_db=-1.0):
    rms = np.sqrt(np.mean(x ** 2)) + 1e-12
    y = x * (10 ** (rms_db / 20) / rms)
    peak = np.max(np.abs(y))
    lim = 10 ** (peak_db / 20)
    if peak > lim:
        y *= lim / peak
    return y


def fade_ends(x, ms=8):
    n = int(ms / 1000 * SR)
    x = x.copy()
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


def write_wav(path, x):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


def save(rel, x):
    path = res_path(rel)
    if rel.endswith(".wav"):
        write_wav(path, x)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "in.wav")
            write_wav(wav, x)
            subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "--noreplaygain", wav,
                            path], check=True)
    written[rel] = "sound"


# --- music ------------------------------------------------------------------------------------
def track(bpm, bars, chords, scale, seed, lead_kind, bass_kind, swing=0.0):
    beat = 60.0 / bpm
    bar = beat * 4
    total = bar * bars
    buf = np.zeros(int(total * SR))
    place = place_looped  # the track is one turn of a loop
    rng = np.random.default_rng(seed)
    # A repeating 4-bar melodic motif, varied every 8 bars.
    motif = [rng.integers(0, len(scale)) for _ in range(8)]
    for b in range(bars):
        root = chords[b % len(chords)]
        t0 = b * bar
        # Bass: root on beats 1 and 3, fifth on 2 and 4, plucked so it dies before the bar ends.
        for k in range(4):
            note = root - 24 + (7 if k % 2 else 0)
            n = int(beat * 0.85 * SR)
            x = osc(bass_kind, midi(note), n) * env_perc(n, 0.18) * 0.55
            place(buf, x, t0 + k * beat)
        # Chord stabs on the off-beats.
        for k in range(4):
            n = int(beat * 0.4 * SR)
            stab = sum(osc("tri", midi(root + iv), n) for iv in (0, 4, 7)) / 3
            place(buf, stab * env_perc(n, 0.09) * 0.28, t0 + k * beat + beat * 0.5)
        # Pad: the chord held through the whole bar and cross-faded into the next, so the
        # staccato parts above never leave a silent moment (nor at the loop point).
        n = int((bar + 0.04) * SR)
        pad = sum(osc("tri", midi(root - 12 + iv), n) + 0.3 * osc("sine", midi(root + iv), n)
                  for iv in (0, 4, 7)) / 3
        place(buf, pad * env_adsr(n, 0.04, 0.2, 0.8, 0.04) * 0.09, t0)
        # Lead: eighth notes from the motif, shifted per section.
        section = (b // 8) % 4
        for k in range(8):
            if (k + b) % 3 == 2 and section == 1:
                continue
            deg = (motif[(k + b * 3) % 8] + section * 2 + (b % 4)) % len(scale)
            note = 60 + scale[deg] + (12 if section == 2 and k % 2 == 0 else 0)
            dur = beat * 0.5 * (0.9 if k % 2 == 0 else 0.7)
            n = int(dur * SR)
            start = t0 + k * beat * 0.5 + (swing * beat * 0.5 if k % 2 else 0)
            x = osc(lead_kind, midi(note), n) * env_adsr(n, 0.004, 0.06, 0.5, 0.04) * 0.3
            place(buf, x, start)
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        for k in range(4):
            if k % 2 == 0:
                n = int(0.22 * SR)
                f = 120 * np.exp(-np.arange(n) / SR / 0.05) + 45
                place(buf, osc("sine", f, n) * env_perc(n, 0.12) * 0.9, t0 + k * beat)
            else:
                n = int(0.16 * SR)
                sn = noise(n, seed * 1000 + b * 4 + k) * 0.5 + osc("sine", 190, n) * 0.4
                place(buf, sn * env_perc(n, 0.05) * 0.5, t0 + k * beat)
        for k in range(8):
            n = int(0.05 * SR)
            place(buf, noise(n, seed * 7 + b * 8 + k) * env_perc(n, 0.012) * 0.18,
                  t0 + k * beat * 0.5)
    return normalise(buf, -17.0)  # no fades: the ends are one continuous joint


def theme():
    # Major, relaxed: I - vi - IV - V in C.
    return track(112, 30, [60, 57, 53, 55], [0, 2, 4, 7, 9, 12], seed=11, lead_kind="tri",
                 bass_kind="sine", swing=0.12)


def game_music():
    # Brighter and quicker: i - VI - III - VII in A minor, square lead.
    return track(136, 38, [57, 53, 60, 55], [0, 3, 5, 7, 10, 12], seed=23, lead_kind="square",
                 bass_kind="tri")


# --- effects ----------------------------------------------------------------------------------
def fx_jump():
    n = int(0.28 * SR)
    f = np.linspace(320, 980, n) + 30 * np.sin(np.arange(n) / SR * 2 * np.pi * 30)
    return osc("tri", f, n) * env_perc(n, 0.12)


def fx_stick():
    n = int(0.14 * SR)
    f = 210 * np.exp(-np.arange(n) / SR / 0.04) + 90
    x = osc("sine", f, n) * env_perc(n, 0.05)
    x[:int(0.01 * SR)] += noise(int(0.01 * SR), 5) * 0.5
    return x


def fx_death():
    n = int(0.7 * SR)
    f = np.linspace(520, 90, n)
    x = osc("square", f, n) * env_perc(n, 0.3) * 0.6
    m = int(0.25 * SR)
    x[:m] += lowpass(noise(m, 9), 1800) * env_perc(m, 0.08) * 1.6
    return x


def fx_man():
    # A gruff "hey!": buzzy voice with a falling pitch, then a slap.
    n = int(0.45 * SR)
    f = np.linspace(190, 120, n)
    voice = osc("saw", f, n) + 0.5 * osc("saw", f * 2.5, n) + 0.3 * osc("sine", f * 4.1, n)
    x = lowpass(voice, 1400) * env_adsr(n, 0.02, 0.1, 0.7, 0.15)
    out = np.zeros(int(0.8 * SR))
    place(out, x, 0.0)
    m = int(0.12 * SR)
    place(out, bandish(noise(m, 17), 500, 5000) * env_perc(m, 0.03) * 2.2, 0.55)
    return out


def fx_dog():
    out = np.zeros(int(0.75 * SR))
    for k, at in enumerate((0.0, 0.33)):
        n = int(0.2 * SR)
        f = np.linspace(560, 330, n)
        v = osc("saw", f, n) + 0.6 * bandish(noise(n, 30 + k), 700, 3000)
        place(out, lowpass(v, 2200) * env_adsr(n, 0.008, 0.04, 0.6, 0.08), at)
    return out


def fx_tnt():
    n = int(1.5 * SR)
    x = lowpass(noise(n, 77), 900) * env_perc(n, 0.35) * 2.5
    f = 70 * np.exp(-np.arange(n) / SR / 0.3) + 30
    x += osc("sine", f, n) * env_perc(n, 0.4)
    m = int(0.06 * SR)
    x[:m] += noise(m, 78) * env_perc(m, 0.02)
    return x


def fx_rose():
    out = np.zeros(int(0.45 * SR))
    place(out, bell(midi(83), 0.2, 0.08), 0.0)
    place(out, bell(midi(88), 0.4, 0.15), 0.08)
    return out


# --- the reaction voices ------------------------------------------------------------------------
# A small source-filter singer: a glottal-like harmonic series (each harmonic k at k x f0, falling
# about 12 dB an octave) weighted by formant resonances that move from vowel to vowel, with a
# gliding, slightly wavering pitch, a breath of filtered noise and smooth syllable envelopes. The
# pitch glides between notes instead of stepping, so nothing jumps from one sample to the next.

VOWELS = {  # formant centres (Hz) and bandwidths, the first three formants
    "a": ((800, 1200, 2500), (90, 110, 160)),
    "o": ((500, 850, 2500), (80, 100, 160)),
    "u": ((350, 700, 2400), (70, 90, 160)),
    "e": ((450, 1900, 2600), (80, 120, 160)),
    "i": ((300, 2300, 3000), (60, 130, 180)),
    "m": ((280, 1000, 2300), (60, 200, 300)),
}


def _glide(points, n):
    """Per-sample curve through (time s, value) points, eased between them."""
    t = np.arange(n) / SR
    ts = np.array([p[0] for p in points], dtype=float)
    vs = np.array([p[1] for p in points], dtype=float)
    k = np.clip(np.searchsorted(ts, t, side="right") - 1, 0, len(ts) - 2)
    u = np.clip((t - ts[k]) / np.maximum(ts[k + 1] - ts[k], 1e-9), 0, 1)
    u = u * u * (3 - 2 * u)
    return vs[k] + (vs[k + 1] - vs[k]) * u


def _syllables(spans, n, edge=0.025):
    """Loudness: raised-cosine edges around each (start, end, level) span."""
    t = np.arange(n) / SR
    e = np.zeros(n)
    for a, b, level in spans:
        rise = np.clip((t - a) / edge, 0, 1)
        fall = np.clip((b - t) / (edge * 2), 0, 1)
        e = np.maximum(e, level * (0.5 - 0.5 * np.cos(np.pi * rise)) *
                       (0.5 - 0.5 * np.cos(np.pi * fall)))
    return e


def sing(dur, pitch, vowels, spans, vibrato=(5.5, 0.012), breath=0.06, seed=1, bright=1.0,
         edge=0.025):
    """pitch: (t, Hz) points; vowels: (t, vowel) points; spans: (start, end, level)."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    rate, depth = vibrato
    f0 = _glide(pitch, n) * (1 + depth * np.sin(2 * np.pi * rate * t) * np.clip(t / 0.15, 0, 1))
    names = [v for _, v in vowels]
    times = [p for p, _ in vowels]
    formants = [[_glide(list(zip(times, [VOWELS[v][0][i] for v in names])), n) for i in range(3)],
                [_glide(list(zip(times, [VOWELS[v][1][i] for v in names])), n) for i in range(3)]]
    phase = 2 * np.pi * np.cumsum(f0) / SR
    out = np.zeros(n)
    for k in range(1, int(6500 / np.min(f0)) + 1):
        fk = k * f0
        gain = np.zeros(n)
        for i, level in enumerate((1.0, 0.6, 0.25 * bright)):
            fc, bw = formants[0][i], formants[1][i]
            gain += level / (1 + ((fk - fc) / bw) ** 2)
        # source roll-off, and a soft ceiling: a harmonic that vibrato carries across a hard
        # cut-off would switch on and off and tick
        amp = gain / k * np.clip((6500 - fk) / 1500, 0, 1)
        out += amp * np.sin(k * phase)
    air = lowpass(lowpass(bandish(noise(n, seed), 1500, 4000), 4000), 4000) * breath
    return (out / np.max(np.abs(out) + 1e-9) + air) * _syllables(spans, n, edge)


def pluck(freq, dur, decay):
    """A soft plucked string: a few inharmonic-free partials, each dying faster the higher it is,
    with a 20 ms onset so the attack does not tick."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    x = sum(np.sin(2 * np.pi * freq * k * t) / k * np.exp(-t * k / decay / 2) for k in range(1, 7))
    x /= 2.45  # the partials' sum at the onset
    a = int(0.020 * SR)
    x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    r = int(0.05 * SR)
    x[-r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return x * np.exp(-t / decay)


def fx_success():  # the woman: a delighted, rising "oh-ah!" over a harp chord
    out = np.zeros(int(1.3 * SR))
    place(out, sing(1.1, [(0, 330), (0.18, 392), (0.45, 523), (1.1, 494)],
                    [(0, "o"), (0.3, "o"), (0.5, "a"), (1.1, "a")],
                    [(0.0, 0.3, 0.8), (0.34, 1.05, 1.0)], seed=41), 0.0)
    for i, nt in enumerate((60, 64, 67, 72)):
        place(out, 0.22 * pluck(midi(nt), 0.9, 0.35), 0.05 + 0.06 * i)
    return out


def fx_child():  # the girl: a high giggle, "hi-hi-hee!"
    out = np.zeros(int(1.0 * SR))
    spans = [(0.0, 0.11, 0.8), (0.15, 0.26, 0.85), (0.30, 0.41, 0.9), (0.46, 0.85, 1.0)]
    place(out, sing(0.9, [(0, 600), (0.1, 660), (0.2, 620), (0.3, 700), (0.45, 740), (0.85, 880)],
                    [(0, "i"), (0.4, "e"), (0.6, "i")], spans, vibrato=(7.0, 0.02),
                    breath=0.12, seed=42), 0.0)
    return out


def fx_elder():  # the elder: a deep, warm chuckle, "ho-ho-hmm"
    out = np.zeros(int(1.5 * SR))
    spans = [(0.0, 0.2, 0.9), (0.28, 0.48, 1.0), (0.58, 1.25, 0.8)]
    place(out, sing(1.35, [(0, 150), (0.2, 135), (0.3, 145), (0.5, 128), (0.6, 120),
                           (1.35, 105)],
                    [(0, "o"), (0.5, "o"), (0.7, "m"), (1.35, "m")], spans,
                    vibrato=(4.5, 0.015), breath=0.1, seed=43, bright=0.6, edge=0.045), 0.0)
    for i, nt in enumerate((43, 50, 55)):
        place(out, 0.25 * pluck(midi(nt), 1.2, 0.5), 0.1 + 0.12 * i)
    return out


def fx_gay():  # jazzy: a sliding "woo-hoo!" with a walking plucked bass under it
    out = np.zeros(int(1.4 * SR))
    place(out, sing(1.2, [(0, 220), (0.3, 330), (0.42, 294), (0.6, 349), (1.2, 440)],
                    [(0, "u"), (0.3, "u"), (0.5, "o"), (1.2, "o")],
                    [(0.0, 0.38, 0.9), (0.45, 1.15, 1.0)], vibrato=(6.0, 0.02), seed=44), 0.0)
    for i, nt in enumerate((41, 45, 48, 52)):
        place(out, 0.35 * pluck(midi(nt), 0.5, 0.25), 0.12 * i)
    return out


EFFECT_RMS = -16.0


def generate():
    save("audio/theme.mp3", theme())
    save("audio/gameMusic.mp3", game_music())
    effects = {
        "audio/jump.mp3": fx_jump, "audio/success.wav": fx_success, "audio/XB13.wav": fx_death,
        "audio/stick.mp3": fx_stick, "audio/men.wav": fx_man, "audio/dog.mp3": fx_dog,
        "audio/tntExplosion.mp3": fx_tnt, "audio/coin2.mp3": fx_rose, "audio/gay.wav": fx_gay,
        "audio/elder.wav": fx_elder, "audio/child.wav": fx_child,
    }
    for rel, fn in effects.items():
        save(rel, fade_ends(normalise(fn(), EFFECT_RMS), ms=3))
