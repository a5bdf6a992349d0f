#!/usr/bin/python3
"""How many English instructions of a pack a speech recogniser understands: a proxy for how clearly
the object's name is spoken.

Each instruction is decoded by pocketsphinx with a grammar that holds the instruction's own words
around a choice of every object name; a line counts when the recogniser picks its own object.
With --mix, each instruction is not taken from its file but cut out of the game's own recorded mix
(found there by cross-correlation, the music under it included), from the channel where the rest
of the mix is loudest under it.

Usage: intelligibility.py PACKDIR [--mix MIX.wav] [--at-least N] [--verbose]. Prints "N of M";
exit code 0 when at least N lines count (default: every one).
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sound_names  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    return re.findall(r"[a-z']+", text.lower())


def grammar(template, objects):
    before, _, after = template.partition("{object}")
    choice = " | ".join(sorted(objects))
    parts = words(before) + ["( %s )" % choice] + words(after)
    return "#JSGF V1.0;\ngrammar line;\npublic <line> = %s;\n" % " ".join(parts)


def recognise(path, jsgf, work):
    wav = os.path.join(work, "line16k.wav")
    subprocess.run(["sox", "-V1", path, "-r", "16000", "-c", "1", "-b", "16", wav], check=True)
    done = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-jsgf", jsgf,
                           "-hmm", os.path.join(MODEL, "en-us"),
                           "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", "/dev/null"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return done.stdout.decode(errors="replace").strip()


class RecordedMix:
    """Cuts each instruction out of a recorded mix: the mix's samples where the line plays."""

    def __init__(self, path):
        import mix_levels  # numpy is needed only here

        self.mix_levels = mix_levels
        left, right = mix_levels.read_mix(path)
        self.channels = (left, right)
        self.mix = mix_levels.Mix(left, right)

    def cut(self, line_path, out):
        """Writes the line as it sounds in the mix to out; False when the line is not in it."""
        signal = self.mix_levels.decode_mono(line_path)
        places = self.mix.places(signal, self.mix_levels.EXPECTED_CORRELATION)
        if not places:
            return False
        at = places[0][0]
        segments = [c[at:at + len(signal)] for c in self.channels]
        rests = [((s - float(s.dot(signal) / signal.dot(signal)) * signal) ** 2).sum() for s in segments]
        worse = segments[rests.index(max(rests))]
        self.mix_levels.write_mono_wav(out, worse)
        return True


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    values = {k: argv[i + 1] for i, k in enumerate(argv[:-1]) if k in ("--mix", "--at-least")}
    args = [a for a in args if a not in values.values()]
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 1
    pack, verbose = args[0], "--verbose" in argv
    mix = RecordedMix(values["--mix"]) if "--mix" in values else None
    template = next(row[1] for row in sound_names._rows(sound_names.LINES_FILE) if "%d" in row[0])
    levels = sound_names.levels()
    needed = int(values.get("--at-least", len(levels)))
    with tempfile.TemporaryDirectory() as work:
        jsgf = os.path.join(work, "line.gram")
        with open(jsgf, "w", encoding="utf-8") as f:
            f.write(grammar(template, {obj for _, obj in levels}))
        understood = 0
        for sound_id, obj in levels:
            path = os.path.join(pack, "default", "Sounds", "app", "%d.ogg" % sound_id)
            if mix:
                cut = os.path.join(work, "line.wav")
                if not mix.cut(path, cut):
                    print("%-12s MISS  not found in the mix" % obj)
                    continue
                path = cut
            heard = recognise(path, jsgf, work)
            good = obj in words(heard)
            understood += good
            if verbose or not good:
                print("%-12s %s  heard: %s" % (obj, "ok  " if good else "MISS", heard))
    print("intelligibility%s: %d of %d (at least %d expected)"
          % (" in the recorded mix" if mix else "", understood, len(levels), needed))
    return 0 if understood >= needed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
