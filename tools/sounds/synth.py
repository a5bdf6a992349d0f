"""Small deterministic synthesis helpers: signals are lists of floats at RATE samples a second."""

import math
import random
import struct
import wave

from sound_names import RATE

TWO_PI = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dest, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dest starting at a time; with wrap, samples past the end go to the start."""
    start = samples(at_seconds)
    n = len(dest)
    if wrap:
        for i, v in enumerate(src):
            dest[(start + i) % n] += v * gain
        return dest
    end = min(n, start + len(src))
    for i in range(max(0, start), end):
        dest[i] += src[i - start] * gain
    return dest


CEILING_HZ = 4000.0  # partials above this would sound sharp to small ears


def decaying_partials(freq, seconds, partials, attack=0.004):
    """Sum of sines (ratio, amplitude, decay time constant in seconds) with a raised-cosine attack."""
    n = samples(seconds)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= CEILING_HZ:
            continue
        w = TWO_PI * f / RATE
        k = 2.0 * math.cos(w)
        y1, y2 = math.sin(-w), math.sin(-2.0 * w)
        d = math.exp(-1.0 / (tau * RATE))
        g = amp
        for i in range(n):
            y = k * y1 - y2
            y2, y1 = y1, y
            out[i] += y * g
            g *= d
    shape_attack(out, attack)
    return out


def shape_attack(sig, seconds):
    a = min(len(sig), samples(seconds))
    for i in range(a):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    return sig


def fade_out(sig, seconds):
    r = min(len(sig), samples(seconds))
    n = len(sig)
    for i in range(r):
        sig[n - r + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / r)
    return sig


def glide_tone(freq_at, seconds, harmonics=((1, 1.0),), amp_at=None, vibrato=(0.0, 0.0)):
    """A tone whose frequency follows freq_at(t in 0..1); optional amplitude curve and vibrato."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / n
        f = freq_at(t) * (1.0 + vib_depth * math.sin(TWO_PI * vib_rate * i / RATE))
        phase += TWO_PI * f / RATE
        v = 0.0
        for h, a in harmonics:
            if f * h < RATE * 0.45:
                v += a * math.sin(h * phase)
        out[i] = v * (amp_at(t) if amp_at else 1.0)
    return out


def glottal(freq_at, seconds, amp_at, seed, breath=0.05):
    """A band-limited sawtooth voice source with a little breath noise, for the vocal sounds."""
    rng = random.Random(seed)
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq_at(t)
        dt = f / RATE
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
        v = 2.0 * phase - 1.0
        # polyBLEP removes the aliasing of the saw's jump
        if phase < dt:
            x = phase / dt
            v -= x + x - x * x - 1.0
        elif phase > 1.0 - dt:
            x = (phase - 1.0) / dt
            v -= x * x + x + x + 1.0
        out[i] = (-v + breath * rng.uniform(-1.0, 1.0)) * amp_at(t)
    out += [0.0] * samples(0.01)
    return biquad(biquad(out, "low", 3000.0, 0.7), "low", 3000.0, 0.7)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def biquad(sig, kind, freq, q):
    """Band-pass (constant peak gain), low-pass or high-pass filter after the audio EQ cookbook."""
    w = TWO_PI * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    c = math.cos(w)
    if kind == "band":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "low":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    else:
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def formants(source, bands):
    """Sum of band-pass resonances (frequency, bandwidth in Hz, gain) of a voice source.

    The result is 40 ms longer than the source so that the resonances ring out instead of being cut.
    """
    source = source + [0.0] * samples(0.04)
    out = [0.0] * len(source)
    for freq, width, gain in bands:
        for i, v in enumerate(biquad(source, "band", freq, freq / width)):
            out[i] += v * gain
    return fade_out(out, 0.02)


def envelope(points):
    """Piecewise-linear curve over t in 0..1 from (t, value) points."""
    def at(t):
        for (t0, v0), (t1, v1) in zip(points, points[1:]):
            if t <= t1:
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
        return points[-1][1]
    return at


def midi_freq(note):
    """Frequency of a note name such as "C5" or "F#4"."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semitone = names[note[0]]
    rest = note[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def write_wav(path, channels):
    """Writes 16-bit PCM; channels is a list of equally long signals in -1..1 (clipped)."""
    n = len(channels[0])
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for i in range(n):
        for ch in channels:
            v = max(-1.0, min(1.0, ch[i]))
            frames += pack(int(round(v * 32767.0)))
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Reads 16-bit PCM into a list of channel signals in -1..1."""
    with wave.open(path, "rb") as w:
        count = w.getnchannels()
        data = w.readframes(w.getnframes())
    values = struct.unpack("<%dh" % (len(data) // 2), data)
    return [[v / 32768.0 for v in values[c::count]] for c in range(count)]


def scale(sig, gain):
    return [v * gain for v in sig]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def gated_level_db(channels):
    """Loudness of the parts that sound: mean power of the 20 ms blocks within 30 dB of the loudest."""
    block = samples(0.02)
    powers = []
    for start in range(0, len(channels[0]) - block + 1, block):
        p = sum(v * v for ch in channels for v in ch[start:start + block]) / (block * len(channels))
        powers.append(p)
    top = max(powers) if powers else 0.0
    loud = [p for p in powers if p > top * 1e-3]
    if not loud or top <= 0.0:
        return -120.0
    return 10.0 * math.log10(sum(loud) / len(loud))


def peak_db(channels):
    top = max(max((abs(v) for v in ch), default=0.0) for ch in channels)
    return 20.0 * math.log10(max(top, 1e-9))
