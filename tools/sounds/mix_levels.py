#!/usr/bin/python3
"""Measures the game's own recorded mix: where each spoken line and effect of the pack plays, how
loud it is there and how loud the rest of the mix (the music) is under it.

Each sound file of the pack is located in the recording by cross-correlation; at every place where
it plays, its gain in each channel is fitted by least squares, so the line's own level and the level
of what remains (music, other sounds) are told apart. Levels are gated like the builder's: over the
20 ms blocks within 30 dB of the line's loudest block. A line's figure is that of the worse of the
two channels (the music is not quite centred).

Usage: mix_levels.py MIX.wav PACKDIR LANGUAGE [--verbose] [--expect NAME ...]
  LANGUAGE is the pack folder of the spoken lines (default, zh or ja); each NAME is a sound that
  the run played and that must be found (one drowned by the music would not be); a NAME ending in
  "/" is any sound under it.
Exit code 0 when every spoken line stands at least SPEECH_OVER_MUSIC_DB over the music under it on
either channel, no line starts under a click, no effect is louder than the quietest line, the sobs
stay SOB_UNDER_SPEECH_DB under it, and no sample clips; 1 otherwise, with one line per finding.
"""

import os
import subprocess
import sys
import wave

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sound_names  # noqa: E402

# Children need speech 15 dB over the background to follow it.
SPEECH_OVER_MUSIC_DB = 15.0
SOB_UNDER_SPEECH_DB = 10.0
EFFECT_TOLERANCE_DB = 0.5
CLIP_LEVEL = 32767
# A line's start must be clear of a button's click: no click sounds within this span of it.
CLICKS = ("Sounds/click",)
CLEAR_START_SECONDS = 0.3
# Normalised correlation above which a file counts as playing there; a sound the run is known to
# play is looked for down to the lower figure, so that a quiet one is measured too.
FOUND_CORRELATION = 0.5
EXPECTED_CORRELATION = 0.4
BLOCK = sound_names.RATE // 50


def read_mix(path):
    """(left, right) of a 16-bit stereo WAV as floats in -1..1."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 2 or w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit stereo" % path)
        data = numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data[0::2].astype(numpy.float64) / 32768.0, data[1::2].astype(numpy.float64) / 32768.0


def write_mono_wav(path, samples):
    """A 16-bit mono WAV of floats in -1..1 at the pack's rate."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sound_names.RATE)
        w.writeframes((numpy.clip(samples, -1.0, 32767.0 / 32768.0) * 32768.0).astype("<i2").tobytes())


def decode_mono(path):
    raw = subprocess.run(["sox", "-V1", path, "-t", "raw", "-e", "signed", "-b", "16", "-L", "-c", "1",
                          "-"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return numpy.frombuffer(raw.stdout, dtype="<i2").astype(numpy.float64) / 32768.0


def block_powers(*channels):
    n = len(channels[0]) // BLOCK * BLOCK
    return sum((c[:n] ** 2).reshape(-1, BLOCK).mean(axis=1) for c in channels) / len(channels)


def db(power):
    return 10.0 * numpy.log10(max(power, 1e-12))


class Mix:
    def __init__(self, left, right):
        self.left, self.right = left, right
        self.mid = (left + right) / 2.0
        self.energy = numpy.concatenate(([0.0], numpy.cumsum(self.mid ** 2)))
        self.spectra = {}

    def spectrum(self, size):
        if size not in self.spectra:
            self.spectra[size] = numpy.fft.rfft(self.mid, size)
        return self.spectra[size]

    def places(self, sound, threshold):
        """Sample offsets where the sound plays, best match first within any overlap."""
        n, m = len(self.mid), len(sound)
        if m == 0 or m > n or not sound.any():
            return []
        size = 1 << (n + m - 1).bit_length()
        corr = numpy.fft.irfft(self.spectrum(size) * numpy.conj(numpy.fft.rfft(sound, size)), size)[: n - m + 1]
        window = self.energy[m:] - self.energy[:-m]
        norm = corr / (numpy.sqrt(numpy.maximum(window, 1e-12)) * numpy.linalg.norm(sound))
        places = []
        for k in numpy.argsort(norm)[::-1]:
            if norm[k] < threshold:
                break
            if all(abs(k - p) >= m for p, _ in places):
                places.append((int(k), float(norm[k])))
            if len(places) > 64:
                break
        return places


def measure(mix, sound, at):
    """(own level, level of the rest under it) in dB at one place, over the sound's gated blocks,
    in the channel where the rest comes closest to it."""
    m = len(sound)
    own, rest = [], []
    for channel in (mix.left, mix.right):
        segment = channel[at:at + m]
        gain = float(numpy.dot(segment, sound) / numpy.dot(sound, sound))
        own.append(block_powers(gain * sound))
        rest.append(block_powers(segment - gain * sound))
    both = (own[0] + own[1]) / 2.0
    loud = both > both.max() * 1e-3
    levels = [(db(o[loud].mean()), db(r[loud].mean())) for o, r in zip(own, rest)]
    return min(levels, key=lambda pair: pair[0] - pair[1])


class Finding:
    def __init__(self, sound, at, match, level, under, length=0):
        self.sound, self.at, self.match, self.level, self.under = sound, at, match, level, under
        self.length = length


def is_expected(name, expected):
    return any(name == e or (e.endswith("/") and name.startswith(e)) for e in expected)


def locate(mix, pack, sounds, expected):
    """Every place of every sound: a list of Findings, overlaps given to the better match."""
    found = []
    for sound in sounds:
        signal = decode_mono(os.path.join(pack, sound.path))
        threshold = EXPECTED_CORRELATION if is_expected(sound.name, expected) else FOUND_CORRELATION
        for at, match in mix.places(signal, threshold):
            level, under = measure(mix, signal, at)
            found.append((Finding(sound, at, match, level, under, len(signal)), len(signal)))
    kept = []
    for finding, length in sorted(found, key=lambda f: -f[0].match):
        if finding.sound.kind == "spoken" and any(
                k.sound.kind == "spoken" and k.at < finding.at + length and finding.at < k.at + k_len
                for k, k_len in kept):
            continue
        kept.append((finding, length))
    return sorted((f for f, _ in kept), key=lambda f: f.at)


def missing(expected, findings):
    """The expected names that no finding accounts for; a name ending in "/" stands for any sound
    under it, and every finding accounts for one expectation."""
    left = sorted((f.sound.name for f in findings), key=len)
    gone = []
    for name in sorted(expected, key=lambda n: n.endswith("/")):
        match = next((n for n in left if n == name or (name.endswith("/") and n.startswith(name))), None)
        if match is None:
            gone.append(name)
        else:
            left.remove(match)
    return gone


def problems_of(findings, left, right, expected):
    lines = [f for f in findings if f.sound.kind == "spoken"]
    problems = ["%s: not found in the mix" % name for name in missing(expected, findings)]
    if not lines:
        return problems + ["no spoken line found in the mix"]
    for f in lines:
        if f.level - f.under < SPEECH_OVER_MUSIC_DB:
            problems.append("%s at %.2f s: %.1f dB over the mix under it on the worse channel, at least %.1f dB expected"
                            % (f.sound.name, f.at / sound_names.RATE, f.level - f.under, SPEECH_OVER_MUSIC_DB))
    clear = int(CLEAR_START_SECONDS * sound_names.RATE)
    for f in lines:
        for c in findings:
            if c.sound.name in CLICKS and c.at < f.at + clear and f.at < c.at + c.length:
                problems.append("%s at %.2f s: starts under %s at %.2f s"
                                % (f.sound.name, f.at / sound_names.RATE, c.sound.name, c.at / sound_names.RATE))
    quietest = min(f.level for f in lines)
    for f in findings:
        if f.sound.kind != "effect":
            continue
        limit = quietest - SOB_UNDER_SPEECH_DB if f.sound.name in sound_names.SOBS else quietest + EFFECT_TOLERANCE_DB
        if f.level > limit:
            problems.append("%s at %.2f s: %.1f dB in the mix, above %.1f dB (the quietest line at %.1f dB)"
                            % (f.sound.name, f.at / sound_names.RATE, f.level, limit, quietest))
    clipped = int(numpy.count_nonzero(numpy.abs(left) * 32768.0 >= CLIP_LEVEL)
                  + numpy.count_nonzero(numpy.abs(right) * 32768.0 >= CLIP_LEVEL))
    if clipped:
        problems.append("%d samples of the mix clip" % clipped)
    return problems


def main(argv):
    expected = argv[argv.index("--expect") + 1:] if "--expect" in argv else []
    args = [a for a in argv[: len(argv) - len(expected)] if not a.startswith("--")]
    if len(args) != 3:
        print("usage: mix_levels.py MIX.wav PACKDIR LANGUAGE [--verbose] [--expect NAME ...]", file=sys.stderr)
        return 1
    mix_path, pack, language = args
    verbose = "--verbose" in argv
    left, right = read_mix(mix_path)
    sounds = [s for s in sound_names.all_sounds() if "openal" in s.players and
              (s.kind == "effect" or (s.kind == "spoken" and s.language == language))]
    findings = locate(Mix(left, right), pack, sounds, expected)
    if verbose:
        for f in findings:
            print("%8.2f s  %-24s match %.2f  level %6.1f dB  under %6.1f dB  over %5.1f dB"
                  % (f.at / sound_names.RATE, f.sound.name, f.match, f.level, f.under, f.level - f.under))
        peak = max(numpy.abs(left).max(), numpy.abs(right).max())
        print("mix peak %.1f dBFS" % (20.0 * numpy.log10(max(peak, 1e-9))))
    problems = problems_of(findings, left, right, expected)
    for problem in problems:
        print("mix_levels: %s" % problem, file=sys.stderr)
    lines = sum(1 for f in findings if f.sound.kind == "spoken")
    print("mix_levels: %d spoken lines and %d effects measured, %d problems"
          % (lines, len(findings) - lines, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
