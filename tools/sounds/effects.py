"""Recipes of the sound effects. Each returns a mono signal; the build peak-normalises it."""

import math
import random

import synth as s

MARIMBA = ((1.0, 1.0, 0.35), (3.99, 0.22, 0.06), (9.9, 0.05, 0.02))
BELL = ((1.0, 1.0, 0.30), (2.76, 0.35, 0.10), (5.40, 0.12, 0.05), (0.5, 0.15, 0.35))
SOFT = ((1.0, 1.0, 0.25), (2.0, 0.25, 0.12), (3.0, 0.08, 0.06))


def notes(sequence, total, partials=MARIMBA, ring=0.5):
    """Mixes (time, note, amplitude) events of one timbre into a signal of the given length."""
    out = s.silence(total)
    for at, note, amp in sequence:
        tone = s.decaying_partials(s.midi_freq(note), min(ring, total - at), partials)
        s.mix_into(out, tone, at, amp)
    return s.fade_out(out, 0.05)


def click():
    body = s.decaying_partials(1150.0, 0.09, ((1.0, 1.0, 0.016), (2.3, 0.3, 0.007), (0.5, 0.4, 0.02)),
                               attack=0.002)
    return s.fade_out(body, 0.02)


def time_tick():
    """A soft wood block: two inharmonic resonances and a short felt-like knock."""
    block = s.decaying_partials(820.0, 0.16, ((1.0, 1.0, 0.035), (2.57, 0.35, 0.012),
                                              (0.55, 0.25, 0.03)), attack=0.002)
    return s.fade_out(block, 0.03)


def right():
    seq = [(0.00, "C5", 0.8), (0.08, "E5", 0.8), (0.16, "G5", 0.85), (0.24, "C6", 1.0)]
    return notes(seq, 0.55, ring=0.31)


def wrong():
    """A soft, low "uh-oh": two gliding falls, round and quiet."""
    def part(f0, f1, seconds):
        return s.glide_tone(lambda t: f0 + (f1 - f0) * t * t, seconds, ((1, 1.0), (2, 0.18)),
                            s.envelope([(0, 0), (0.12, 1), (0.6, 0.8), (1, 0)]))
    # over before the "try again" line that follows it 0.4 s after the tap
    return s.concat(part(392.0, 370.0, 0.15), s.silence(0.02), part(330.0, 262.0, 0.21))


def disappear():
    pop = s.glide_tone(lambda t: 300.0 + 700.0 * t, 0.05, ((1, 1.0),),
                       s.envelope([(0, 0), (0.2, 1), (1, 0)]))
    air = s.biquad(s.noise(0.5, 11), "band", 1400.0, 1.2)
    air = [v * math.exp(-5.5 * i / len(air)) * 0.5 for i, v in enumerate(air)]
    s.shape_attack(air, 0.02)
    out = s.silence(0.55)
    s.mix_into(out, pop, 0.0, 0.9)
    s.mix_into(out, air, 0.02, 0.5)
    for at, note in ((0.06, "G6"), (0.14, "E6"), (0.22, "C6"), (0.30, "G5")):
        s.mix_into(out, s.decaying_partials(s.midi_freq(note), 0.22, BELL), at, 0.3)
    return s.fade_out(out, 0.08)


def mouse():
    def squeak():
        return s.glide_tone(lambda t: 1500.0 + 600.0 * math.sin(math.pi * t), 0.085,
                            ((1, 1.0), (2, 0.08)), s.envelope([(0, 0), (0.25, 1), (0.7, 0.8), (1, 0)]),
                            vibrato=(28.0, 0.02))
    out = s.silence(0.3)
    s.mix_into(out, squeak(), 0.0)
    s.mix_into(out, squeak(), 0.14, 0.8)
    return out


def winstar():
    out = s.silence(0.55)
    s.mix_into(out, s.decaying_partials(s.midi_freq("E6"), 0.5, BELL), 0.0, 0.8)
    s.mix_into(out, s.decaying_partials(s.midi_freq("B6"), 0.42, BELL), 0.07, 0.45)
    return s.fade_out(out, 0.1)


def page():
    """A paper swish: noise through a band that sweeps up, swelling and fading."""
    src = s.noise(0.32, 21)
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(src)
    for i, x in enumerate(src):
        t = i / n
        freq = 700.0 + 1800.0 * t
        w = s.TWO_PI * freq / s.RATE
        alpha = math.sin(w) / 2.4
        a0 = 1 + alpha
        y = (alpha * x - alpha * x2 + 2 * math.cos(w) * y1 - (1 - alpha) * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y * math.sin(math.pi * t) ** 1.5)
    return s.biquad(s.biquad(out, "low", 3000.0, 0.7), "low", 3000.0, 0.7)


def sleep():
    """A cartoon snore: a slow growl breathed in, then a short soft whistle out."""
    growl = s.glottal(lambda t: 42.0 + 10.0 * t, 0.36,
                      s.envelope([(0, 0), (0.5, 1), (0.85, 0.8), (1, 0)]), 31, breath=0.6)
    growl = s.formants(growl, ((420.0, 160.0, 1.0), (900.0, 250.0, 0.4)))
    whistle = s.glide_tone(lambda t: 620.0 - 180.0 * t, 0.2, ((1, 1.0),),
                           s.envelope([(0, 0), (0.3, 1), (1, 0)]))
    breath = s.biquad(s.biquad(s.noise(0.2, 32), "low", 1200.0, 0.7), "low", 1200.0, 0.7)
    out = s.silence(0.58)
    s.mix_into(out, growl, 0.0, 1.0)
    s.mix_into(out, whistle, 0.37, 0.12)
    puff = s.envelope([(0, 0), (0.3, 1), (1, 0)])
    breath = [v * puff(i / len(breath)) for i, v in enumerate(breath)]
    s.mix_into(out, breath, 0.37, 0.12)
    return s.fade_out(out, 0.03)


def fail():
    seq = [(0.0, "E5", 0.8), (0.16, "C5", 0.75), (0.32, "A4", 0.7)]
    out = notes(seq, 0.58, SOFT, ring=0.26)
    return out


def jump(low, high, seconds):
    """A springy "boing" that rises and wobbles."""
    tone = s.glide_tone(lambda t: low * (high / low) ** min(1.0, t * 1.6), seconds, ((1, 1.0), (2, 0.12)),
                        s.envelope([(0, 0), (0.05, 1), (0.5, 0.6), (1, 0)]), vibrato=(14.0, 0.035))
    return tone


def jingle():
    seq = [(0.00, "G5", 0.7), (0.09, "C6", 0.75), (0.18, "E6", 0.8), (0.27, "G6", 0.9)]
    out = notes(seq, 0.59, MARIMBA, ring=0.32)
    s.mix_into(out, s.decaying_partials(s.midi_freq("C6"), 0.32, BELL), 0.27, 0.35)
    return s.fade_out(out, 0.12)


def _syllable(f0, f1, seconds, vowel, seed, amp=1.0, breath=0.08):
    src = s.glottal(lambda t: f0 + (f1 - f0) * t, seconds,
                    s.envelope([(0, 0), (0.15, amp), (0.7, amp * 0.8), (1, 0)]), seed, breath)
    return s.formants(src, vowel)


VOWEL_I = ((320.0, 80.0, 1.0), (2300.0, 200.0, 0.35), (2900.0, 250.0, 0.15))


def giggle():
    """The panda's "hee-hee-hee": short falling voiced syllables."""
    out = s.silence(0.56)
    for k, (at, f0) in enumerate(((0.0, 560.0), (0.13, 540.0), (0.26, 520.0), (0.39, 480.0))):
        s.mix_into(out, _syllable(f0, f0 * 0.85, 0.11, VOWEL_I, 41 + k, breath=0.2), at, 1.0 - 0.1 * k)
    return s.fade_out(out, 0.03)


def sniff(seconds, seed, centre=900.0):
    """One soft sniff: breath drawn in through the nose, dark noise that swells and stops."""
    air = s.biquad(s.biquad(s.noise(seconds, seed), "band", centre, 1.4), "low", 1800.0, 0.7)
    swell = s.envelope([(0, 0), (0.55, 1), (0.85, 0.7), (1, 0)])
    return [v * swell(i / len(air)) for i, v in enumerate(air)]


def whimper(f0, f1, seconds, seed):
    """A small closed-mouth "mm", low and breathy."""
    src = s.glottal(lambda t: f0 + (f1 - f0) * t, seconds,
                    s.envelope([(0, 0), (0.3, 1), (0.7, 0.7), (1, 0)]), seed, 0.3)
    return s.formants(src, ((300.0, 90.0, 1.0), (900.0, 160.0, 0.15)))


def sniffles(parts):
    """(time, signal, gain) pieces mixed into one soft sniffle."""
    total = max(at + len(signal) / s.RATE for at, signal, _ in parts) + 0.05
    out = s.silence(total)
    for at, signal, gain in parts:
        s.mix_into(out, signal, at, gain)
    return s.fade_out(out, 0.05)


def cry():
    """Two quick sniffs and a little "mm": the panda holding back its tears."""
    return sniffles([(0.0, sniff(0.14, 51), 1.0), (0.2, sniff(0.16, 52, 820.0), 1.0),
                     (0.45, whimper(330.0, 290.0, 0.3, 53), 0.35)])


def cry2():
    """One longer sniff and a soft falling hum."""
    return sniffles([(0.0, sniff(0.26, 61, 760.0), 1.0), (0.34, whimper(310.0, 250.0, 0.42, 62), 0.35)])


def cheer(seed, total, fanfare):
    """Children's "yay" voices, clapping and a bright arpeggio."""
    rng = random.Random(seed)
    out = s.silence(total)
    for k in range(7):
        f0 = rng.uniform(330.0, 520.0)
        length = rng.uniform(0.7, 1.0)
        at = rng.uniform(0.0, 0.12)
        src = s.glottal(lambda t, f=f0: f * (1.0 + 0.25 * math.sin(math.pi * t) - 0.15 * t), length,
                        s.envelope([(0, 0), (0.1, 1), (0.7, 0.7), (1, 0)]), seed + k, 0.2)
        voice = s.formants(src, ((700.0 + 80.0 * k, 120.0, 1.0), (1700.0, 200.0, 0.4),
                                 (2600.0, 260.0, 0.1)))
        s.mix_into(out, voice, at, 0.35)
    clap = s.biquad(s.noise(0.02, seed + 100), "band", 1300.0, 1.0)
    s.shape_attack(clap, 0.001)
    clap = [v * math.exp(-i / (0.004 * s.RATE)) for i, v in enumerate(clap)]
    t = 0.05
    while t < total - 0.1:
        s.mix_into(out, clap, t, rng.uniform(0.15, 0.4))
        t += rng.uniform(0.025, 0.07)
    s.mix_into(out, notes(fanfare, total, MARIMBA, ring=0.45), 0.0, 0.8)
    out = [v * min(1.0, (total - i / s.RATE) / 0.35) for i, v in enumerate(out)]
    return s.fade_out(out, 0.05)


def finish():
    return cheer(71, 1.3, [(0.0, "C5", 0.7), (0.1, "E5", 0.7), (0.2, "G5", 0.8), (0.3, "C6", 0.9)])


def finish2():
    return cheer(81, 1.6, [(0.0, "G4", 0.7), (0.12, "C5", 0.7), (0.24, "E5", 0.8), (0.36, "G5", 0.8),
                           (0.5, "C6", 1.0), (0.5, "E5", 0.6)])


def timeup():
    """A gentle "ding-dong"."""
    out = s.silence(0.58)
    s.mix_into(out, s.decaying_partials(s.midi_freq("E5"), 0.5, BELL), 0.0, 0.8)
    s.mix_into(out, s.decaying_partials(s.midi_freq("C5"), 0.38, BELL), 0.2, 0.9)
    return s.fade_out(out, 0.1)


RECIPES = {
    "Sounds/click": click,
    "Sounds/right": right,
    "Sounds/wrong": wrong,
    "Sounds/disappear": disappear,
    "Sounds/mouse": mouse,
    "Sounds/winstar": winstar,
    "Sounds/page": page,
    "Sounds/sleep": sleep,
    "Sounds/fail": fail,
    "Sounds/finish": finish,
    "Sounds/finish2": finish2,
    "Sounds/cry": cry,
    "Sounds/cry2": cry2,
    "Sounds/time": time_tick,
    "Sounds/timeup": timeup,
    "Box/sound/box_jump1": lambda: jump(220.0, 560.0, 0.32),
    "Box/sound/box_jump2": lambda: jump(300.0, 900.0, 0.42),
    "Box/sound/box_quorvel": jingle,
    "Box/sound/zuzu": giggle,
}
