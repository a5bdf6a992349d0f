#!/usr/bin/python3
"""The catalogue of every sound in the asset pack.

build_sounds.py makes exactly these files and check_sounds.py verifies them, so both read this
module and nothing else decides which sounds exist.

Players:
  "openal"  played by the OpenAL sound manager: the builder adds the scrambled twin NAME.oggx.
  "simple"  played by the engine's simple sound player: read as plain NAME.ogg only.

Run as a program, it lists every sound file of the pack and its players, one a line:
  default/Sounds/click.ogg<TAB>openal,simple
"""

import os

RATE = 22050
LANGUAGES = ("default", "zh", "ja")  # "zhT" devices read the "zh" sounds
SPOKEN_COLUMN = {"default": 1, "zh": 2, "ja": 3}

MAX_EFFECT_SECONDS = 0.6
MAX_LONG_EFFECT_SECONDS = 2.0  # cheers and sobs
MAX_SPOKEN_SECONDS = 3.0
MIN_MUSIC_SECONDS = 30.0

# Loudness (gated RMS, dBFS) of the spoken lines and, well under them, of the tunes: every file
# enters the game's mix at its own level, and a line must stand clear of the music under it.
SPEECH_LEVEL_DB = -17.0
MUSIC_LEVEL_DB = -28.0
LEVEL_TOLERANCE_DB = 1.5
# Effects are peak-normalised, but held to this level so that none is louder than the words.
EFFECT_PEAK_DB = -1.0
EFFECT_MAX_LEVEL_DB = -19.0
# The fail screen's sniffles loop as long as the screen stays: soft, far under the voices.
SOB_MAX_LEVEL_DB = -31.0
SOBS = ("Sounds/cry", "Sounds/cry2")


def effect_max_level_db(name):
    return SOB_MAX_LEVEL_DB if name in SOBS else EFFECT_MAX_LEVEL_DB

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS_FILE = os.path.join(ROOT, "assets", "levels.tsv")
LINES_FILE = os.path.join(ROOT, "assets", "sounds", "lines.tsv")
OBJECTS_FILE = os.path.join(ROOT, "assets", "sounds", "objects.tsv")


class Sound:
    """One sound file: name without extension, its kind and the players that read it."""

    def __init__(self, name, kind, players, language="default", text="", channels=1,
                 max_seconds=None, min_seconds=0.0):
        self.name = name
        self.kind = kind  # "music", "effect" or "spoken"
        self.players = players
        self.language = language
        self.text = text
        self.channels = channels
        self.max_seconds = max_seconds
        self.min_seconds = min_seconds

    @property
    def path(self):
        """Path of the plain Ogg file inside the pack."""
        return "%s/%s.ogg" % (self.language, self.name)


# name, players, longest allowed duration
EFFECTS = (
    ("Sounds/click", ("openal", "simple"), MAX_EFFECT_SECONDS),
    ("Sounds/right", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/wrong", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/disappear", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/mouse", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/winstar", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/page", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/sleep", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/fail", ("openal",), MAX_EFFECT_SECONDS),
    ("Sounds/finish", ("openal",), MAX_LONG_EFFECT_SECONDS),
    ("Sounds/finish2", ("openal",), MAX_LONG_EFFECT_SECONDS),
    ("Sounds/cry", ("openal",), MAX_LONG_EFFECT_SECONDS),
    ("Sounds/cry2", ("openal",), MAX_LONG_EFFECT_SECONDS),
    ("Sounds/time", ("simple",), MAX_EFFECT_SECONDS),
    ("Sounds/timeup", ("simple",), MAX_EFFECT_SECONDS),
    ("Box/sound/box_jump1", ("openal",), MAX_EFFECT_SECONDS),
    ("Box/sound/box_jump2", ("openal",), MAX_EFFECT_SECONDS),
    ("Box/sound/box_quorvel", ("openal",), MAX_EFFECT_SECONDS),
    ("Box/sound/zuzu", ("openal",), MAX_EFFECT_SECONDS),
)

MUSICS = ("Sounds/bgm_game", "Sounds/bgm_start")


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def levels():
    """(soundId, English object name) of every level, by soundId."""
    found = {}
    for row in _rows(LEVELS_FILE):
        found[int(row[3])] = row[1]
    return sorted(found.items())


def object_names():
    """English object name -> (English, Mandarin, Japanese) spoken names."""
    return {row[0]: (row[0], row[1], row[2]) for row in _rows(OBJECTS_FILE)}


def spoken_lines(language):
    """(sound name, text) of every spoken line of one language, sorted by name."""
    column = SPOKEN_COLUMN[language]
    names = object_names()
    lines = []
    for row in _rows(LINES_FILE):
        name, text = row[0], row[column]
        if "%d" in name:
            for sound_id, obj in levels():
                if obj not in names:
                    raise KeyError('no spoken name for the object "%s" in objects.tsv' % obj)
                spoken = names[obj][column - 1]
                lines.append((name % sound_id, text.replace("{object}", spoken)))
        else:
            lines.append((name, text))
    return sorted(lines)


def all_sounds():
    """Every sound file of the pack, sorted by path."""
    sounds = [Sound(n, "music", ("openal",), channels=2, min_seconds=MIN_MUSIC_SECONDS)
              for n in MUSICS]
    sounds += [Sound(n, "effect", players, max_seconds=m) for n, players, m in EFFECTS]
    for language in LANGUAGES:
        sounds += [Sound(n, "spoken", ("openal",), language, text, max_seconds=MAX_SPOKEN_SECONDS)
                   for n, text in spoken_lines(language)]
    return sorted(sounds, key=lambda s: s.path)


if __name__ == "__main__":
    for sound in all_sounds():
        print("%s\t%s" % (sound.path, ",".join(sound.players)))
