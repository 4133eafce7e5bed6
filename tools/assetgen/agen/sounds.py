"""Every sound of the game, synthesised here (no recorded samples): two looping music tracks,
the effects and the interface sounds. Effects are written as 16-bit mono wav or encoded to mp3
with `lame`.

Loops: a music track is rendered on a circle: a note that still rings at the loop point goes on
at the start of the file, so the last sample runs on into the first with no pause and no step.
lame writes its encoder delay and padding into the LAME tag, and the game's decoder (mpg123 in
SDL2_mixer) trims both, so the decoded track has exactly the rendered length and joins itself.

Effects are designed sounds, not bare oscillators: struck bars with inharmonic modes (the
chimes), swept bands of noise (whooshes, blasts, paper), pitched-down bodies with a knock (the
thuds), band-limited tones that glide without aliasing, and a source-filter voice (glottal
pulses through moving formants) for everyone who speaks, laughs or barks."""
import os
import subprocess
import tempfile
import wave
from collections.abc import Callable, Sequence

import numpy as np

from .arrays import PerSample, Signal
from .out import res_path, written

SR = 44100


def t_axis(dur: float) -> Signal:
    return np.arange(int(dur * SR)) / SR


def env_adsr(n: int, a: float = 0.005, d: float = 0.05, s: float = 0.6, r: float = 0.05) -> Signal:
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


def env_perc(n: int, decay: float) -> Signal:
    t = np.arange(n) / SR
    e = np.exp(-t / decay)
    a = min(n, int(0.003 * SR))
    e[:a] *= np.linspace(0, 1, a)
    r = min(n, int(0.01 * SR))
    e[n - r:] *= np.linspace(1, 0, r)
    return e


def osc(kind: str, freq: PerSample, n: int, phase: float = 0.0) -> Signal:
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


def noise(n: int, seed: int) -> Signal:
    return np.random.default_rng(seed).uniform(-1, 1, n)


def midi(n: float) -> float:
    return 440.0 * 2 ** ((n - 69) / 12.0)


def place(buf: Signal, x: Signal, at: float) -> None:
    i = int(at * SR)
    j = min(len(buf), i + len(x))
    if j > i:
        buf[i:j] += x[:j - i]


def place_looped(buf: Signal, x: Signal, at: float) -> None:
    """Adds x at `at` on a loop of len(buf) samples: what runs past the end goes on at the start."""
    i = int(at * SR) % len(buf)
    while len(x):
        j = min(len(buf), i + len(x))
        buf[i:j] += x[:j - i]
        x = x[j - i:]
        i = 0


def normalise(x: Signal, rms_db: float, peak_db: float = -1.0) -> Signal:
    rms = np.sqrt(np.mean(x ** 2)) + 1e-12
    y = x * (10 ** (rms_db / 20) / rms)
    peak = np.max(np.abs(y))
    lim = 10 ** (peak_db / 20)
    if peak > lim:
        y *= lim / peak
    return y


def fade_ends(x: Signal, ms: float = 8) -> Signal:
    n = int(ms / 1000 * SR)
    x = x.copy()
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


def write_wav(path: str, x: Signal) -> None:
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


def save(rel: str, x: Signal) -> None:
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
def track(bpm: float, bars: int, chords: list[int], scale: list[int], seed: int, lead_kind: str,
          bass_kind: str, swing: float = 0.0) -> Signal:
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


def theme() -> Signal:
    # Major, relaxed: I - vi - IV - V in C.
    return track(112, 30, [60, 57, 53, 55], [0, 2, 4, 7, 9, 12], seed=11, lead_kind="tri",
                 bass_kind="sine", swing=0.12)


def game_music() -> Signal:
    # Brighter and quicker: i - VI - III - VII in A minor, square lead.
    return track(136, 38, [57, 53, 60, 55], [0, 3, 5, 7, 10, 12], seed=23, lead_kind="square",
                 bass_kind="tri")


# --- building blocks of the effects -------------------------------------------------------------
def biquad(x: Signal, b0: float, b1: float, b2: float, a1: float, a2: float) -> Signal:
    """Direct-form filter with fixed coefficients (a0 = 1)."""
    y = np.empty_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(x)):
        v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x[i], y1, v
        y[i] = v
    return y


def lowpass2(x: Signal, cutoff: float, q: float = 0.707) -> Signal:
    """Second-order low-pass (the usual cookbook biquad): -12 dB an octave above `cutoff`."""
    w = 2 * np.pi * cutoff / SR
    alpha = np.sin(w) / (2 * q)
    c = np.cos(w)
    a0 = 1 + alpha
    return biquad(x, (1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0,
                  (1 - alpha) / a0)


def highpass2(x: Signal, cutoff: float, q: float = 0.707) -> Signal:
    w = 2 * np.pi * cutoff / SR
    alpha = np.sin(w) / (2 * q)
    c = np.cos(w)
    a0 = 1 + alpha
    return biquad(x, (1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0,
                  (1 - alpha) / a0)


def resonate(x: Signal, freq: PerSample, bandwidth: PerSample) -> Signal:
    """A two-pole resonator whose centre and bandwidth (Hz, scalars or per-sample arrays) may
    move: a formant, a body mode, a sweeping band of noise. Unity gain at the centre."""
    n = len(x)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    bw = np.broadcast_to(np.asarray(bandwidth, dtype=float), (n,))
    r = np.exp(-np.pi * bw / SR)
    theta = 2 * np.pi * f / SR
    c1 = 2 * r * np.cos(theta)
    c2 = -r * r
    # the gain that puts the peak at 1 wherever the centre and whatever the bandwidth
    g = (1 - r) * np.sqrt(1 - 2 * r * np.cos(2 * theta) + r * r)
    y = np.empty(n)
    y1 = y2 = 0.0
    for i in range(n):
        v = g[i] * x[i] + c1[i] * y1 + c2[i] * y2
        y2, y1 = y1, v
        y[i] = v
    return y


def additive(f0: PerSample, n: int, partials: Callable[[int], float], fade_from: float = 9000.0,
             top: float = 11000.0) -> Signal:
    """A band-limited tone on the pitch curve f0 (Hz per sample): partial k at k x f0 with
    amplitude partials(k). Each partial fades out between `fade_from` and `top`, so a glide
    never carries one past the Nyquist limit (the aliasing of a naive sawtooth)."""
    f0 = np.broadcast_to(np.asarray(f0, dtype=float), (n,))
    phase = 2 * np.pi * np.cumsum(f0) / SR
    out = np.zeros(n)
    for k in range(1, int(top / max(1.0, float(np.min(f0)))) + 1):
        fk = k * f0
        keep = np.clip((top - fk) / (top - fade_from), 0, 1)
        if not keep.any():
            break
        out += partials(k) * keep * np.sin(k * phase)
    return out


def thud(dur: float = 0.22, f_hi: float = 150.0, f_lo: float = 52.0, seed: int = 3) -> Signal:
    """A soft body hitting something: a falling low sine with a muffled knock on top."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    f = f_lo + (f_hi - f_lo) * np.exp(-t / 0.035)
    body = osc("sine", f, n) * env_perc(n, 0.07) + 0.25 * osc("sine", 2 * f, n) * env_perc(n, 0.03)
    m = int(0.03 * SR)
    knock = np.zeros(n)
    knock[:m] = lowpass2(noise(m, seed), 700) * env_perc(m, 0.008) * 1.8
    return body + resonate(knock, 380, 120) * 3.0


def whoosh(dur: float, f_from: float, f_to: float, seed: int, q_bw: float = 0.6) -> Signal:
    """Air rushing past: noise through a band that sweeps from f_from to f_to (Hz)."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    centre = f_from * (f_to / f_from) ** (t / dur)
    x = resonate(noise(n, seed), centre, centre * q_bw)
    shape = np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 1.5  # swells in and dies away
    return x * shape


def chime(freq: float, dur: float, decay: float, bright: float = 1.0) -> Signal:
    """A struck metal bar: a few inharmonic modes (the free bar's 1 : 2.76 : 5.40 : 8.93),
    the high ones ringing shorter, over a tuned octave for pitch."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    modes = ((1.0, 1.0, 1.0), (2.0, 0.55, 0.7), (2.76, 0.8 * bright, 0.5),
             (5.40, 0.5 * bright, 0.3), (8.93, 0.3 * bright, 0.18))
    x = sum(a * np.sin(2 * np.pi * freq * r * t) * np.exp(-t / (decay * d))
            for r, a, d in modes if freq * r < 11000)
    a = int(0.002 * SR)
    x[:a] *= np.linspace(0, 1, a)
    return x


# --- effects ----------------------------------------------------------------------------------
def fx_jump() -> Signal:  # the launch: a whoosh of air and a springy lift-off
    n = int(0.34 * SR)
    out = whoosh(0.34, 500, 3200, seed=61) * 1.4
    t = np.arange(n) / SR
    f = 260 + 520 * (1 - np.exp(-t / 0.09)) + 14 * np.sin(2 * np.pi * 24 * t)
    spring = additive(f, n, lambda k: 1.0 / k ** 1.6) * env_perc(n, 0.09)
    return out + 0.55 * spring


def fx_stick() -> Signal:  # landing on a ring: a thud with a short grip click
    out = thud(0.22, 220, 90, seed=5) * 0.4
    # the knock of the ring's rim, in the range a phone's speaker plays (the body's low thump
    # alone would be lost there)
    n = int(0.09 * SR)
    m = int(0.004 * SR)
    strike = np.zeros(n)
    strike[:m] = noise(m, 7) * np.linspace(1, 0, m)
    rim = (resonate(strike, 640, 40) * 30 + resonate(strike, 1550, 80) * 15) * env_perc(n, 0.04)
    place(out, rim, 0.0)
    m = int(0.012 * SR)
    out[:m] += highpass2(noise(m, 6), 1800) * env_perc(m, 0.003) * 0.5
    return out


def fx_death() -> Signal:
    # out of the map, a trap, a bat: a cartoon fall, a wobbling slide down to a thud
    n = int(0.62 * SR)
    t = np.arange(n) / SR
    f = 560 * (110 / 560) ** (t / 0.62) * (1 + 0.03 * np.sin(2 * np.pi * 9 * t))
    tone = additive(f, n, lambda k: 1.0 / k)  # a band-limited sawtooth, no aliasing
    wah = resonate(tone, 400 + 1400 * np.exp(-t / 0.25), 300) * 4.0 + 0.15 * tone
    out = np.zeros(int(0.9 * SR))
    place(out, wah * env_adsr(n, 0.01, 0.1, 0.8, 0.08), 0.0)
    place(out, thud(0.28, 140, 45, seed=9) * 1.3, 0.58)
    m = int(0.3 * SR)
    place(out, lowpass2(noise(m, 10), 1500) * env_perc(m, 0.05) * 0.6, 0.58)
    return out


def fx_tnt() -> Signal:
    # a blast: a crack, a roar that darkens as it dies, a deep thump and crackle
    n = int(1.5 * SR)
    t = np.arange(n) / SR
    roar = noise(n, 77)
    cutoff = 200 + 3800 * np.exp(-t / 0.18)
    # a one-pole low-pass whose cut-off falls as the blast dies
    a = np.exp(-2 * np.pi * cutoff / SR)
    y = np.empty(n)
    acc = 0.0
    for i in range(n):
        acc = (1 - a[i]) * roar[i] + a[i] * acc
        y[i] = acc
    out = y * env_perc(n, 0.35) * 4.0
    # the thump: deep, but short and under the roar (a phone's speaker does not play it)
    f = 35 + 60 * np.exp(-t / 0.12)
    out += osc("sine", f, n) * env_perc(n, 0.25) * 0.6
    m = int(0.02 * SR)
    out[:m] += highpass2(noise(m, 78), 1000) * env_perc(m, 0.006) * 1.5
    rng = np.random.default_rng(79)
    for at in np.sort(rng.uniform(0.05, 0.9, 40)):  # embers crackling
        k = int(0.004 * SR)
        place(out, highpass2(noise(k, int(at * 1e4)), 2500) * env_perc(k, 0.001) *
              0.5 * np.exp(-at / 0.4), at)
    return np.tanh(out * 1.3) / 1.3  # a little saturation for weight


def fx_rose() -> Signal:  # the pickup chime: two bright struck notes, rising, with a sparkle
    out = np.zeros(int(0.7 * SR))
    place(out, chime(midi(83), 0.45, 0.10), 0.0)
    place(out, chime(midi(88), 0.65, 0.20), 0.075)
    place(out, 0.35 * chime(midi(95), 0.4, 0.08, bright=0.6), 0.15)
    m = int(0.25 * SR)
    sparkle = resonate(noise(m, 88), 7000, 2500) * env_perc(m, 0.05)
    place(out, sparkle * 1.2, 0.07)
    return out


# --- the voices ---------------------------------------------------------------------------------
# A source-filter voice: a train of glottal pulses (the folds opening smoothly and closing
# fast, so the harmonics fall about 12 dB an octave) on a gliding pitch with vibrato and the
# small cycle-to-cycle wander of a real voice, breath noise that pulses with the folds, then
# the vocal tract: four resonators side by side whose centres glide from vowel to vowel. A
# consonant is shaped at the mouth: an "h" is breath through the next vowel's formants, a "w"
# or "m" a closed low formant opening up.

VOWELS = {  # the first four formants (Hz) and their bandwidths, an adult's
    "a": ((800, 1200, 2500, 3500), (80, 90, 120, 200)),
    "o": ((500, 850, 2500, 3500), (70, 80, 120, 200)),
    "u": ((330, 700, 2400, 3400), (60, 80, 120, 200)),
    "e": ((450, 1850, 2600, 3500), (70, 100, 120, 200)),
    "i": ((290, 2250, 2950, 3600), (50, 100, 120, 200)),
    "m": ((260, 1000, 2300, 3300), (60, 200, 250, 300)),
}


def _glide(points: Sequence[tuple[float, float]], n: int) -> Signal:
    """Per-sample curve through (time s, value) points, eased between them."""
    t = np.arange(n) / SR
    ts = np.array([p[0] for p in points], dtype=float)
    vs = np.array([p[1] for p in points], dtype=float)
    k = np.clip(np.searchsorted(ts, t, side="right") - 1, 0, len(ts) - 2)
    u = np.clip((t - ts[k]) / np.maximum(ts[k + 1] - ts[k], 1e-9), 0, 1)
    u = u * u * (3 - 2 * u)
    return vs[k] + (vs[k + 1] - vs[k]) * u


def _syllables(spans: Sequence[tuple[float, float, float]], n: int, edge: float = 0.025) -> Signal:
    """Loudness: raised-cosine edges around each (start, end, level) span."""
    t = np.arange(n) / SR
    e = np.zeros(n)
    for a, b, level in spans:
        rise = np.clip((t - a) / edge, 0, 1)
        fall = np.clip((b - t) / (edge * 2), 0, 1)
        e = np.maximum(e, level * (0.5 - 0.5 * np.cos(np.pi * rise)) *
                       (0.5 - 0.5 * np.cos(np.pi * fall)))
    return e


def _wander(n: int, seed: int, rate: float, depth: float) -> Signal:
    """Slow random drift around 1 (a voice's jitter and shimmer)."""
    steps = max(2, int(n / SR * rate) + 2)
    knots = np.random.default_rng(seed).uniform(-1, 1, steps)
    return 1 + depth * np.interp(np.arange(n) / SR * rate, np.arange(steps), knots)


def glottal(f0: Signal, seed: int) -> tuple[Signal, Signal]:
    """Glottal flow derivative on the pitch curve f0: per cycle the folds open over 60 % of it
    (a raised cosine) and close over the next 15 %, then stay shut. Returns (pulses, open)
    where `open` is 1 while the folds are apart (breath passes then)."""
    n = len(f0)
    phase = np.cumsum(f0 * _wander(n, seed, 30, 0.006)) / SR % 1.0
    rise, fall = 0.6, 0.15
    flow = np.where(phase < rise, 0.5 - 0.5 * np.cos(np.pi * phase / rise),
                    np.where(phase < rise + fall,
                             np.cos(0.5 * np.pi * (phase - rise) / fall), 0.0))
    pulses = np.diff(flow, prepend=0.0) * SR / np.maximum(f0, 1) / 8
    return pulses, (phase < rise + fall).astype(float)


def sing(dur: float, pitch: Sequence[tuple[float, float]], vowels: Sequence[tuple[float, str]],
         spans: Sequence[tuple[float, float, float]], vibrato: tuple[float, float] = (5.5, 0.012),
         breath: float = 0.06, seed: int = 1, bright: float = 1.0, edge: float = 0.025,
         tract: float = 1.0, onsets: Sequence[tuple[float, float, float]] = ()) -> Signal:
    """pitch: (t, Hz) points; vowels: (t, vowel) points; spans: (start, end, level) of voicing;
    tract scales the formants (a child's or a small animal's shorter tract: above 1);
    onsets: (t, length s, level) of "h" breaths before a syllable."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    rate, depth = vibrato
    f0 = _glide(pitch, n) * (1 + depth * np.sin(2 * np.pi * rate * t) * np.clip(t / 0.15, 0, 1))
    pulses, open_ = glottal(f0, seed)
    voiced = pulses * _wander(n, seed + 1, 12, 0.08) * _syllables(spans, n, edge)
    air = noise(n, seed + 2) * (0.35 + 0.65 * open_) * _syllables(spans, n, edge) * breath
    for at, length, level in onsets:
        air += noise(n, seed + 3) * level * _syllables([(at, at + length, 1.0)], n, length / 3)
    names = [v for _, v in vowels]
    times = [p for p, _ in vowels]
    src = voiced + air
    x = 0.08 * src  # what passes between the formants, so the spectrum never falls to nothing
    for i in range(4):
        fc = _glide(list(zip(times, [VOWELS[v][0][i] * tract for v in names])), n)
        # a high voice's harmonics stand far apart: its resonances are wider, as a real
        # tract's are, so each formant still catches a harmonic or two
        bw = np.maximum(_glide(list(zip(times, [VOWELS[v][1][i] for v in names])), n), 0.5 * f0)
        gain = (1.0, 0.9, 0.6 * bright, 0.35 * bright)[i]
        x += resonate(src, fc, bw) * gain * 4
    x = lowpass2(lowpass2(x, 5500), 6500)  # nothing a voice makes above, no ticks
    return x / (np.max(np.abs(x)) + 1e-9)


def pluck(freq: float, dur: float, decay: float) -> Signal:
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


def fx_man() -> Signal:  # the man in a type-23 window: a gruff, falling "HEY!", then a slap
    out = np.zeros(int(0.85 * SR))
    place(out, sing(0.5, [(0, 175), (0.12, 190), (0.45, 120)],
                    [(0, "e"), (0.2, "e"), (0.42, "i")], [(0.06, 0.42, 1.0)],
                    vibrato=(5.0, 0.01), breath=0.18, seed=51, onsets=((0.0, 0.07, 0.5),)),
          0.0)
    m = int(0.1 * SR)
    slap = resonate(noise(m, 17), 2200, 1800) * env_perc(m, 0.02) * 3.0
    place(out, slap, 0.52)
    place(out, thud(0.2, 130, 60, seed=18) * 0.7, 0.52)
    return out


def fx_dog() -> Signal:  # the dog in a type-24 window: two rough barks, "wuf! wuf!"
    out = np.zeros(int(0.75 * SR))
    for k, at in enumerate((0.0, 0.3)):
        bark = sing(0.22, [(0, 480), (0.04, 620), (0.2, 380)],
                    [(0, "u"), (0.04, "a"), (0.2, "o")], [(0.01, 0.17, 1.0)],
                    vibrato=(30.0, 0.04), breath=0.5, seed=30 + k, tract=1.35, edge=0.012,
                    onsets=((0.0, 0.03, 0.6),))
        place(out, bark, at)
    return out


def fx_success() -> Signal:  # the woman: a delighted, rising "oh-ah!" over a harp chord
    out = np.zeros(int(1.3 * SR))
    place(out, sing(1.1, [(0, 330), (0.18, 392), (0.45, 523), (1.1, 494)],
                    [(0, "o"), (0.3, "o"), (0.5, "a"), (1.1, "a")],
                    [(0.0, 0.3, 0.8), (0.34, 1.05, 1.0)], seed=41, tract=1.15,
                    onsets=((0.3, 0.06, 0.25),)), 0.0)
    for i, nt in enumerate((60, 64, 67, 72)):
        place(out, 0.22 * pluck(midi(nt), 0.9, 0.35), 0.05 + 0.06 * i)
    return out


def fx_child() -> Signal:  # the girl: a high giggle, "hi-hi-hee!"
    out = np.zeros(int(1.0 * SR))
    spans = [(0.02, 0.11, 0.8), (0.17, 0.26, 0.85), (0.32, 0.41, 0.9), (0.48, 0.85, 1.0)]
    place(out, sing(0.9, [(0, 600), (0.1, 660), (0.2, 620), (0.3, 700), (0.45, 740), (0.85, 880)],
                    [(0, "i"), (0.4, "e"), (0.6, "i")], spans, vibrato=(7.0, 0.02),
                    breath=0.12, seed=42, tract=1.3,
                    onsets=tuple((a - 0.02, 0.035, 0.35) for a, _, _ in spans)), 0.0)
    return out


def fx_elder() -> Signal:  # the elder: a deep, warm chuckle, "ho-ho-hmm"
    out = np.zeros(int(1.5 * SR))
    spans = [(0.04, 0.2, 0.9), (0.32, 0.48, 1.0), (0.62, 1.25, 0.8)]
    place(out, sing(1.35, [(0, 150), (0.2, 135), (0.3, 145), (0.5, 128), (0.6, 120),
                           (1.35, 105)],
                    [(0, "o"), (0.5, "o"), (0.7, "m"), (1.35, "m")], spans,
                    vibrato=(4.5, 0.015), breath=0.1, seed=43, bright=0.6, edge=0.045,
                    onsets=((0.0, 0.05, 0.4), (0.27, 0.05, 0.4))), 0.0)
    for i, nt in enumerate((43, 50, 55)):
        place(out, 0.25 * pluck(midi(nt), 1.2, 0.5), 0.1 + 0.12 * i)
    return out


def fx_gay() -> Signal:  # jazzy: a sliding "woo-hoo!" with a walking plucked bass under it
    out = np.zeros(int(1.4 * SR))
    place(out, sing(1.2, [(0, 220), (0.3, 330), (0.42, 294), (0.6, 349), (1.2, 440)],
                    [(0, "u"), (0.3, "u"), (0.5, "o"), (1.2, "o")],
                    [(0.0, 0.38, 0.9), (0.45, 1.15, 1.0)], vibrato=(6.0, 0.02), seed=44,
                    onsets=((0.4, 0.06, 0.35),)), 0.0)
    for i, nt in enumerate((41, 45, 48, 52)):
        place(out, 0.35 * pluck(midi(nt), 0.5, 0.25), 0.12 * i)
    return out


# --- interface sounds ---------------------------------------------------------------------------
def ui_button() -> Signal:  # a soft wooden "tock": a short knock on two body modes
    n = int(0.09 * SR)
    m = int(0.004 * SR)
    strike = np.zeros(n)
    strike[:m] = noise(m, 101) * np.linspace(1, 0, m)
    x = resonate(strike, 1150, 60) * 6 + resonate(strike, 2900, 160) * 2.5
    return x * env_perc(n, 0.025)


def ui_page() -> Signal:  # a page turning: a papery swish that rises and settles
    n = int(0.26 * SR)
    t = np.arange(n) / SR
    centre = 1800 + 2600 * np.sin(np.pi * t / 0.26)
    x = resonate(noise(n, 111), centre, centre * 0.9)
    flutter = 1 + 0.35 * np.sin(2 * np.pi * 38 * t)
    return x * np.sin(np.pi * t / 0.26) ** 2 * flutter


def ui_buy() -> Signal:  # a purchase: a bright "ka-ching" of two quick chimes and a coin shimmer
    out = np.zeros(int(0.75 * SR))
    place(out, thud(0.06, 900, 500, seed=120) * 0.4, 0.0)
    place(out, chime(midi(88), 0.5, 0.12), 0.03)
    place(out, chime(midi(95), 0.7, 0.22), 0.11)
    m = int(0.4 * SR)
    place(out, resonate(noise(m, 121), 8000, 3000) * env_perc(m, 0.09) * 1.2, 0.11)
    return out


def ui_refuse() -> Signal:  # a refusal: a low, buzzy "uh-uh", two falling notes
    out = np.zeros(int(0.42 * SR))
    for at, (f1, f2) in ((0.0, (233, 220)), (0.17, (208, 185))):
        n = int(0.15 * SR)
        f = np.linspace(f1, f2, n)
        # odd harmonics strong, even ones weak: a hollow, reedy buzz
        tone = additive(f, n, lambda k: 1.0 / k if k % 2 else 0.25 / k, fade_from=3000,
                        top=5000)
        place(out, (resonate(tone, 700, 500) * 3 + 0.2 * tone) *
              env_adsr(n, 0.008, 0.04, 0.7, 0.05), at)
    return out


def loudest(x: Signal, window: float = 0.1) -> float:
    """RMS of the loudest `window`-second stretch (the whole sound when it is shorter)."""
    n = int(window * SR)
    if len(x) <= n:
        return float(np.sqrt(np.mean(x ** 2)))
    power = np.convolve(x ** 2, np.ones(n) / n, mode="valid")
    return float(np.sqrt(np.max(power)))


def level(x: Signal, loudest_db: float, peak_db: float = -1.0) -> Signal:
    """Scales a sound so its loudest 100 ms stand at loudest_db dBFS with peaks at most
    peak_db. A sound whose few sharp peaks (a slap, a knock) would hold it under the target is
    rounded off at the ceiling (soft saturation) a few times first, so it is as loud as the
    others; only then is it scaled down to fit, if it still must."""
    target = 10 ** (loudest_db / 20)
    lim = 10 ** (peak_db / 20)
    y = x * (target / (loudest(x) + 1e-12))
    for _ in range(4):
        if np.max(np.abs(y)) <= lim:
            break
        y = lim * np.tanh(y / lim)
        y *= target / (loudest(y) + 1e-12)
    peak = np.max(np.abs(y))
    return y * (lim / peak) if peak > lim else y


# The mix, in the files: every effect's loudest 100 ms at -9 dBFS, the interface's at -13 (it
# must not shout over play). The music is rendered at -17 dBFS RMS (its loudest 100 ms about
# -10.5) and the game plays it at Music::kMusicGain (-6.6 dB): its loudest moments sit at about
# -17, 8 dB under the effects. Overlaps past full scale are the output limiter's to take back.
EFFECT_LOUDEST = -9.0
UI_LOUDEST = -13.0


def generate() -> None:
    save("audio/theme.mp3", theme())
    save("audio/gameMusic.mp3", game_music())
    effects = {
        "audio/jump.mp3": fx_jump, "audio/success.wav": fx_success, "audio/XB13.wav": fx_death,
        "audio/stick.mp3": fx_stick, "audio/men.wav": fx_man, "audio/dog.mp3": fx_dog,
        "audio/tntExplosion.mp3": fx_tnt, "audio/coin2.mp3": fx_rose, "audio/gay.wav": fx_gay,
        "audio/elder.wav": fx_elder, "audio/child.wav": fx_child,
    }
    for rel, fn in effects.items():
        save(rel, fade_ends(level(fn(), EFFECT_LOUDEST), ms=3))
    interface = {
        "audio/ui_button.wav": ui_button, "audio/ui_page.wav": ui_page,
        "audio/ui_buy.wav": ui_buy, "audio/ui_refuse.wav": ui_refuse,
    }
    for rel, fn in interface.items():
        save(rel, fade_ends(level(fn(), UI_LOUDEST), ms=2))
