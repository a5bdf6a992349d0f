#!/usr/bin/python3
"""How many English instructions of a pack a speech recogniser understands: a proxy for how clearly
the object's name is spoken.

Each instruction is decoded by pocketsphinx with a grammar that holds the instruction's own words
around a choice of every object name; a line counts when the recogniser picks its own object.

Usage: intelligibility.py PACKDIR [--verbose]. Prints "N of M"; exit code 0 when every line counts.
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
    wav = os.path.join(work, "line.wav")
    subprocess.run(["sox", "-V1", path, "-r", "16000", "-c", "1", "-b", "16", wav], check=True)
    done = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-jsgf", jsgf,
                           "-hmm", os.path.join(MODEL, "en-us"),
                           "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", "/dev/null"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return done.stdout.decode(errors="replace").strip()


def main(argv):
    if not argv or argv[0].startswith("-"):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 1
    pack, verbose = argv[0], "--verbose" in argv[1:]
    template = next(row[1] for row in sound_names._rows(sound_names.LINES_FILE) if "%d" in row[0])
    levels = sound_names.levels()
    with tempfile.TemporaryDirectory() as work:
        jsgf = os.path.join(work, "line.gram")
        with open(jsgf, "w", encoding="utf-8") as f:
            f.write(grammar(template, {obj for _, obj in levels}))
        understood = 0
        for sound_id, obj in levels:
            heard = recognise(os.path.join(pack, "default", "Sounds", "app", "%d.ogg" % sound_id), jsgf, work)
            good = obj in words(heard)
            understood += good
            if verbose or not good:
                print("%-12s %s  heard: %s" % (obj, "ok  " if good else "MISS", heard))
    print("intelligibility: %d of %d" % (understood, len(levels)))
    return 0 if understood == len(levels) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
