"""The two background tunes: soft plucked and marimba-like voices over a gentle bass.

Each tune is rendered as an exact loop: notes that ring past the end are wrapped onto the start,
so the last sample flows into the first.
"""

import math

import synth as s

INSTRUMENTS = {
    # (ratio, amplitude, decay time constant in seconds)
    "pluck": ((1.0, 1.0, 0.45), (2.0, 0.45, 0.25), (3.0, 0.2, 0.15), (4.0, 0.1, 0.1), (5.0, 0.05, 0.07)),
    "marimba": ((1.0, 1.0, 0.4), (3.99, 0.18, 0.06), (9.9, 0.03, 0.02)),
    "bass": ((1.0, 1.0, 0.55), (2.0, 0.35, 0.25), (3.0, 0.1, 0.12)),
    "tock": ((1.0, 1.0, 0.03), (2.57, 0.3, 0.012)),
}

CHORDS = {
    "C": ("C", "E", "G"), "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"), "F": ("F", "A", "C"),
    "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "D": ("D", "F#", "A"), "Bm": ("B", "D", "F#"),
}


def parse_melody(text):
    """"E5:2 r:1 G5:0.5" -> [(beat, note or None, beats)]."""
    events, beat = [], 0.0
    for token in text.split():
        note, length = token.split(":")
        events.append((beat, None if note == "r" else note, float(length)))
        beat += float(length)
    return events, beat


class Tune:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = s.samples(bars * 4 * self.beat)
        self.left = [0.0] * self.length
        self.right = [0.0] * self.length
        self.cache = {}

    def note(self, instrument, note, at_beat, beats, amp, pan):
        ring = min(1.6, beats * self.beat * 1.5 + 0.25)
        key = (instrument, note, ring)
        if key not in self.cache:
            tone = s.decaying_partials(s.midi_freq(note), ring, INSTRUMENTS[instrument], attack=0.006)
            self.cache[key] = s.fade_out(tone, 0.08)
        tone = self.cache[key]
        at = at_beat * self.beat
        s.mix_into(self.left, tone, at, amp * math.cos(pan * math.pi / 2), wrap=True)
        s.mix_into(self.right, tone, at, amp * math.sin(pan * math.pi / 2), wrap=True)

    def melody(self, text, instrument, amp, pan):
        events, _ = parse_melody(text)
        for beat, note, beats in events:
            if note:
                accent = 1.0 if beat % 1.0 == 0.0 else 0.85
                self.note(instrument, note, beat, beats, amp * accent, pan)

    def peak_normalised(self, peak):
        top = max(max(abs(v) for v in self.left), max(abs(v) for v in self.right))
        return [s.scale(ch, peak / top) for ch in (self.left, self.right)]


def bgm_start():
    """The start screen's calm tune in C major, 100 beats a minute, 16 bars (38.4 s)."""
    tune = Tune(100, 16)
    chords = "C Am F G C Am F/G C F G Em Am Dm G C C".split()
    tune.melody("E5:2 G5:1 E5:1  C5:1.5 D5:0.5 E5:1 C5:1  A4:2 C5:1 F5:1  E5:1 D5:1 B4:1 D5:1 "
                "E5:2 G5:1 C6:1  B5:1 A5:1 E5:2  F5:1 A5:1 G5:1 D5:1  C5:3 r:1 "
                "A5:1.5 G5:0.5 F5:1 A5:1  G5:1.5 F5:0.5 D5:2  E5:1 G5:1 B5:1 G5:1  A5:2 E5:2 "
                "F5:1 E5:1 D5:1 F5:1  E5:1 D5:1 B4:1 G4:1  C5:1 E5:1 G5:1 E5:1  C5:2 r:2",
                "pluck", 0.5, 0.42)
    for bar, chord in enumerate(chords):
        halves = chord.split("/")
        for half, name in enumerate(halves):
            root, third, fifth = CHORDS[name]
            start = bar * 4 + half * (4 / len(halves))
            span = 4 / len(halves)
            tune.note("bass", root + "2", start, span / 2, 0.55, 0.5)
            tune.note("bass", fifth + "2", start + span / 2, span / 2, 0.45, 0.5)
            pattern = (root + "4", third + "4", fifth + "4", third + "4") * 2
            for k in range(int(span * 2)):
                tune.note("marimba", pattern[k], start + k * 0.5, 0.5, 0.2 if k % 2 else 0.26, 0.68)
    return tune


def bgm_game():
    """The play scene's bouncier tune in G major, 116 beats a minute, 16 bars (33.1 s)."""
    tune = Tune(116, 16)
    chords = "G C D G G C Am/D G C D Bm Em C D G D".split()
    tune.melody("D5:0.5 G5:0.5 B5:0.5 G5:0.5 A5:1 G5:1  E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
                "F#5:0.5 A5:0.5 D6:1 C6:0.5 B5:0.5 A5:1  B5:1 G5:1 D5:1 r:1 "
                "D5:0.5 G5:0.5 B5:0.5 D6:0.5 B5:1 G5:1  C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 G5:1 "
                "A5:1 C6:1 F#5:1 A5:1  G5:2 r:0.5 D5:0.5 E5:0.5 F#5:0.5 "
                "G5:1 E5:0.5 G5:0.5 C6:1 G5:1  F#5:1 A5:0.5 F#5:0.5 D5:2 "
                "D5:0.5 F#5:0.5 B5:1 A5:1 F#5:1  G5:1 B5:1 E5:2 "
                "E5:0.5 G5:0.5 C6:0.5 B5:0.5 A5:1 G5:1  F#5:0.5 G5:0.5 A5:1 D6:1 C6:1 "
                "B5:1 A5:0.5 B5:0.5 G5:2  A5:1 F#5:1 D5:1 r:1",
                "pluck", 0.48, 0.4)
    for bar, chord in enumerate(chords):
        halves = chord.split("/")
        for half, name in enumerate(halves):
            root, third, fifth = CHORDS[name]
            span = 4 / len(halves)
            start = bar * 4 + half * span
            for k in range(int(span)):
                bass = root + "2" if k % 2 == 0 else fifth + "2"
                tune.note("bass", bass, start + k, 0.9, 0.5, 0.5)
                for tone in (root + "4", third + "4", fifth + "4"):
                    tune.note("marimba", tone, start + k + 0.5, 0.4, 0.1, 0.7)
    for beat in range(16 * 4):
        if beat % 2 == 1:
            tune.note("tock", "F#5", beat, 0.2, 0.1, 0.3)
    return tune


TUNES = {"Sounds/bgm_start": bgm_start, "Sounds/bgm_game": bgm_game}
