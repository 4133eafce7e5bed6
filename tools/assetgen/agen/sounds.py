"""Every sound of the game, synthesised here (no recorded samples): two looping music tracks and
the effects. Effects are written as 16-bit mono wav or encoded to mp3 with `lame`.

Loops: every note of a track ends before the loop point and both ends get an 8 ms fade, so the
track restarts without a click even when the decoder adds a few milliseconds of padding."""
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
    buf = np.zeros(int(total * SR) + 1)
    rng = np.random.default_rng(seed)
    # A repeating 4-bar melodic motif, varied every 8 bars.
    motif = [rng.integers(0, len(scale)) for _ in range(8)]
    for b in range(bars):
        root = chords[b % len(chords)]
        t0 = b * bar
        last_bar = b == bars - 1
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
        # Lead: eighth notes from the motif, shifted per section.
        section = (b // 8) % 4
        for k in range(8):
            if last_bar and k >= 6:
                break  # leave the loop point clear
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
    buf = buf[:int(total * SR)]
    return fade_ends(normalise(buf, -17.0))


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


def _arp(notes, step, dur, decay, kind="bell", tail=0.6):
    out = np.zeros(int((step * len(notes) + tail) * SR))
    for i, nt in enumerate(notes):
        if kind == "bell":
            x = bell(midi(nt), dur, decay)
        else:
            n = int(dur * SR)
            x = osc(kind, midi(nt), n) * env_perc(n, decay) * 0.8
        place(out, x, i * step)
    return out


def fx_success():  # the woman
    return _arp([72, 76, 79, 84, 79, 84], 0.11, 0.5, 0.22)


def fx_child():  # the girl: quick, high, with a trill
    return _arp([84, 88, 91, 88, 91, 96, 93, 96], 0.07, 0.3, 0.12, tail=0.4)


def fx_elder():  # warm and slow
    x = _arp([55, 59, 62, 67], 0.18, 0.9, 0.4, kind="tri", tail=0.8)
    return x + 0.5 * _arp([43, 43, 50, 55], 0.18, 0.9, 0.5, kind="sine", tail=0.8)[:len(x)]


def fx_gay():  # jazzy: a major seventh with a slide at the end
    x = _arp([65, 69, 72, 76, 74, 77], 0.1, 0.45, 0.2, tail=0.7)
    n = int(0.35 * SR)
    slide = osc("tri", np.linspace(midi(76), midi(81), n), n) * env_perc(n, 0.2) * 0.6
    place(x, slide, 0.62)
    return x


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
