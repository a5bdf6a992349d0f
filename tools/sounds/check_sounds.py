#!/usr/bin/python3
"""Checks the sounds that build_sounds.py promises in a pack folder.

Every sound of the catalogue must exist, decode with sox, have the promised sample rate and
channels, sound (not be silent), keep to its duration bounds, and the spoken lines must sit at
the promised loudness; a tune's last sample must join its first without a jump.

Usage: check_sounds.py PACKDIR [--verbose]. Exit code 0 when all is well, 1 otherwise.
"""

import array
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sound_names  # noqa: E402
import synth  # noqa: E402

MIN_PEAK_DB = -30.0  # quieter than this counts as silent
MAX_PEAK_DB = -0.1  # louder than this has clipped
SEAM_GAP_DB = -50.0  # a tune's last 50 ms quieter than this leaves a gap in the loop


def decode(path):
    """(rate, channel signals) of a sound file decoded by sox."""
    facts = []
    for option in ("-r", "-c"):
        info = subprocess.run(["soxi", option, path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if info.returncode != 0:
            raise ValueError("does not decode: %s" % info.stderr.decode(errors="replace").strip())
        facts.append(int(info.stdout))
    rate, channels = facts
    raw = subprocess.run(["sox", "-V1", path, "-t", "raw", "-e", "signed", "-b", "16", "-L", "-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if raw.returncode != 0:
        raise ValueError("does not decode: %s" % raw.stderr.decode(errors="replace").strip())
    values = array.array("h")
    values.frombytes(raw.stdout[: len(raw.stdout) // 2 * 2])
    if sys.byteorder != "little":
        values.byteswap()
    return rate, [[v / 32768.0 for v in values[c::channels]] for c in range(channels)]


def seam_problems(signal):
    """Played in a loop, the step from the last sample to the first must look like its neighbours."""
    near = synth.samples(0.003)
    around = signal[-near:] + signal[:near]
    local = max(abs(b - a) for a, b in zip(around[: near - 1], around[1:near])) if near > 1 else 0.0
    local = max(local, max(abs(b - a) for a, b in zip(around[near:], around[near + 1:])))
    jump = abs(signal[0] - signal[-1])
    problems = []
    if jump > 1.5 * local + 0.003:
        problems.append("loop seam jumps by %.4f where the neighbouring steps are at most %.4f"
                        % (jump, local))
    tail = synth.gated_level_db([signal[-synth.samples(0.05):]])
    if tail < SEAM_GAP_DB:
        problems.append("loop ends in a gap (last 50 ms at %.1f dB)" % tail)
    return problems


def check(sound, pack):
    """(problems, measures) of one sound."""
    path = os.path.join(pack, sound.path)
    if not os.path.isfile(path):
        return ["missing"], {}
    try:
        rate, channels = decode(path)
    except ValueError as error:
        return [str(error)], {}
    problems = []
    seconds = len(channels[0]) / float(rate) if rate else 0.0
    peak = synth.peak_db(channels)
    level = synth.gated_level_db(channels)
    if rate != sound_names.RATE:
        problems.append("sample rate %d, expected %d" % (rate, sound_names.RATE))
    if len(channels) != sound.channels:
        problems.append("%d channels, expected %d" % (len(channels), sound.channels))
    if peak < MIN_PEAK_DB:
        problems.append("silent (peak %.1f dB)" % peak)
    if peak > MAX_PEAK_DB:
        problems.append("clips (peak %.1f dB)" % peak)
    if sound.max_seconds is not None and seconds >= sound.max_seconds:
        problems.append("lasts %.2f s, limit %.2f s" % (seconds, sound.max_seconds))
    if seconds < sound.min_seconds:
        problems.append("lasts %.2f s, at least %.2f s expected" % (seconds, sound.min_seconds))
    target = {"spoken": sound_names.SPEECH_LEVEL_DB, "music": sound_names.MUSIC_LEVEL_DB}.get(sound.kind)
    if target is not None and abs(level - target) > sound_names.LEVEL_TOLERANCE_DB:
        problems.append("loudness %.1f dB, expected %.1f dB" % (level, target))
    limit = sound_names.effect_max_level_db(sound.name) + sound_names.LEVEL_TOLERANCE_DB
    if sound.kind == "effect" and level > limit:
        problems.append("loudness %.1f dB, above the effects' limit %.1f dB" % (level, limit))
    if sound.kind == "music" and not problems:
        for signal in channels:
            problems += seam_problems(signal)
    return problems, {"seconds": seconds, "peak": peak, "level": level}


def main(argv):
    if not argv or argv[0].startswith("-"):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 1
    pack, verbose = argv[0], "--verbose" in argv[1:]
    try:
        sounds = sound_names.all_sounds()
    except (KeyError, IndexError, OSError, ValueError) as error:
        print("check_sounds: bad sound list: %s" % error, file=sys.stderr)
        return 1
    failures = 0
    for sound in sounds:
        problems, measures = check(sound, pack)
        if verbose and measures:
            print("%-34s %6.2f s  peak %6.1f dB  level %6.1f dB" %
                  (sound.path, measures["seconds"], measures["peak"], measures["level"]))
        for problem in problems:
            print("check_sounds: %s: %s" % (sound.path, problem), file=sys.stderr)
        failures += bool(problems)
    total = len(sounds)
    print("check_sounds: %d of %d sounds good" % (total - failures, total))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
