"""Checks of the mix measure on made-up mixes: a spoken line and an effect, encoded to Ogg Vorbis as
in the pack, laid over a music-like bed at known levels."""

import os
import shutil
import subprocess
import tempfile
import unittest
import wave

import numpy

import mix_levels
import sound_names

RATE = sound_names.RATE
LINE = sound_names.Sound("Sounds/app2/right0", "spoken", ("openal",), max_seconds=3.0)
EFFECT = sound_names.Sound("Sounds/right", "effect", ("openal",))
SOB = sound_names.Sound("Sounds/cry", "effect", ("openal",))
CLICK = sound_names.Sound("Sounds/click", "effect", ("openal",))


def gated_db(signal):
    blocks = mix_levels.block_powers(signal)
    return mix_levels.db(blocks[blocks > blocks.max() * 1e-3].mean())


def at_level(signal, db):
    """The signal scaled to a gated level, measured as the mix measure does."""
    return signal * 10.0 ** ((db - gated_db(signal)) / 20.0)


def voice_like(seconds, seed):
    """Syllables of a gliding buzz: a sound with no repeats, like speech."""
    t = numpy.arange(int(seconds * RATE)) / RATE
    pitch = 220.0 + 40.0 * numpy.sin(2.0 * numpy.pi * 1.3 * t + seed)
    buzz = numpy.sign(numpy.sin(2.0 * numpy.pi * numpy.cumsum(pitch) / RATE)) * 0.3
    syllables = numpy.clip(numpy.sin(2.0 * numpy.pi * 3.0 * t), 0.0, None)
    return buzz * syllables + 0.05 * numpy.random.default_rng(seed).standard_normal(len(t)) * syllables


def chirp(seconds):
    t = numpy.arange(int(seconds * RATE)) / RATE
    return numpy.sin(2.0 * numpy.pi * (600.0 + 900.0 * t) * t) * numpy.exp(-4.0 * t)


def tick(seconds, seed):
    t = numpy.arange(int(seconds * RATE)) / RATE
    return numpy.random.default_rng(seed).standard_normal(len(t)) * numpy.exp(-40.0 * t)


def sniffs(seconds, seed):
    t = numpy.arange(int(seconds * RATE)) / RATE
    return numpy.random.default_rng(seed).standard_normal(len(t)) * numpy.sin(numpy.pi * 2.5 * t) ** 2


def music_bed(seconds, seed):
    rng = numpy.random.default_rng(seed)
    t = numpy.arange(int(seconds * RATE)) / RATE
    notes = sum(numpy.sin(2.0 * numpy.pi * f * t) * numpy.exp(-((t * 2.0 + k / 3.0) % 1.0) * 3.0)
                for k, f in enumerate((262.0, 330.0, 392.0, 523.0)))
    return notes + 0.2 * rng.standard_normal(len(t))


def write_wav(path, channels):
    data = numpy.clip(numpy.stack(channels, axis=1), -1.0, 32767.0 / 32768.0)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((data * 32768.0).astype("<i2").tobytes())


class MixLevelsTest(unittest.TestCase):
    def setUp(self):
        self.pack = tempfile.mkdtemp(prefix="mix_levels_test_")
        self.line = self.encode(LINE, at_level(voice_like(1.6, 1), -17.0))
        self.effect = self.encode(EFFECT, at_level(chirp(0.5), -19.0))
        self.sob = self.encode(SOB, at_level(sniffs(0.8, 3), -31.0))
        self.click = self.encode(CLICK, at_level(tick(0.09, 5), -22.0))

    def tearDown(self):
        shutil.rmtree(self.pack)

    def encode(self, sound, signal):
        """Writes the sound as the pack holds it; returns the decoded samples the game would mix."""
        path = os.path.join(self.pack, sound.path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_wav(path + ".wav", [signal])
        subprocess.run(["sox", "-V1", path + ".wav", "-C", "3", path], check=True)
        return mix_levels.decode_mono(path)

    def measure(self, line_gain_db=0.0, music_db=-34.0, effect_gain_db=0.0, sob_gain_db=0.0, expected=(),
                left_music_db=0.0, click_at=1.7):
        seconds = 8.0
        mix = numpy.tile(at_level(music_bed(seconds, 4), music_db), (2, 1))
        mix[0] *= 10.0 ** (left_music_db / 20.0)
        for signal, start, gain_db in ((self.line, 2.0, line_gain_db), (self.effect, 1.0, effect_gain_db),
                                       (self.sob, 5.0, sob_gain_db), (self.click, click_at, 0.0)):
            k = int(start * RATE)
            mix[:, k:k + len(signal)] += signal * 10.0 ** (gain_db / 20.0)
        path = os.path.join(self.pack, "mix.wav")
        write_wav(path, list(mix))
        left, right = mix_levels.read_mix(path)
        findings = mix_levels.locate(mix_levels.Mix(left, right), self.pack, [LINE, EFFECT, SOB, CLICK],
                                     list(expected) or [LINE.name, SOB.name])
        return findings, mix_levels.problems_of(findings, left, right, list(expected) or [LINE.name, SOB.name])

    def test_the_line_level_and_the_music_under_it_are_told_apart(self):
        findings, problems = self.measure()
        line = next(f for f in findings if f.sound is LINE)
        self.assertAlmostEqual(line.at / RATE, 2.0, places=2)
        self.assertAlmostEqual(line.level, gated_db(self.line), delta=0.3)
        self.assertAlmostEqual(line.under, -34.0, delta=1.0)
        self.assertEqual(problems, [])

    def test_each_fault_gives_its_finding(self):
        cases = [
            # (what is wrong, keyword arguments, part of the finding)
            ("music too loud under the line", {"music_db": -28.0}, "over the mix under it"),
            ("music too loud on one channel", {"left_music_db": 6.0}, "over the mix under it on the worse"),
            ("a line that starts under a click", {"click_at": 1.95}, "starts under Sounds/click at 1.95 s"),
            ("a line drowned by the music", {"line_gain_db": -25.0, "music_db": -21.0}, "not found"),
            ("an effect louder than the words", {"effect_gain_db": 4.0}, "Sounds/right at 1.00 s"),
            ("sobs near the words' level", {"sob_gain_db": 8.0}, "Sounds/cry at 5.00 s"),
            ("a clipping mix", {"line_gain_db": 18.0}, "samples of the mix clip"),
        ]
        for what, arguments, finding in cases:
            with self.subTest(what):
                _, problems = self.measure(**arguments)
                self.assertTrue(any(finding in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
