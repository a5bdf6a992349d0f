#!/usr/bin/python3
"""Synthesises every sound of the asset pack into PACKDIR/<language>/<name>.ogg.

Effects and tunes are computed here and shaped with sox; spoken lines come from festival (English)
and espeak-ng (Mandarin, Japanese); oggenc
encodes. sox runs without dither and with a fixed seed, and each file gets a fixed Ogg stream
serial, so two runs give byte-identical files.

Usage: build_sounds.py --out PACKDIR [--jobs N] [--only NAME ...]
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
import sound_names  # noqa: E402
import synth  # noqa: E402

QUALITY = "3"
SPEECH_PEAK_DB = -1.0
ENCODED_PEAK_DB = -0.5
SPEECH_FIT_SECONDS = 2.8

# English: festival with its HTS voice, the most natural offline voice Debian has; the speed is the
# engine's speech rate, 1.0 being the voice's own pace. Mandarin and Japanese: espeak-ng, whose
# speed is in words a minute. Each line starts at the calm first speed and is sped up step by step
# only while it would last too long.
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
VOICES = {
    # synthesiser, voice, first speed, step, fastest, pitch
    "default": ("festival", FESTIVAL_VOICE, 0.68, 0.04, 1.1, None),
    "zh": ("espeak-ng", "cmn-latn-pinyin+f3", 115, 10, 220, 52),
    "ja": ("espeak-ng", "ja+f3", 115, 10, 220, 52),
}
SPEECH_SHAPING = [
    "highpass", "90", "bass", "+2", "180", "treble", "-6", "4000", "lowpass", "6500",
    "compand", "0.004,0.15", "6:-60,-60,-30,-20,-10,-11,0,-7", "-2", "-90", "0.004",
    "reverb", "12", "50", "35", "100", "0", "0",
]


def run(cmd):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError("%s failed: %s" % (cmd[0], result.stderr.decode(errors="replace").strip()))
    return result


def sox(*args):
    run(["sox", "-D", "-R", "-V1"] + [str(a) for a in args])


def serial_for(path):
    return str(zlib.crc32(path.encode("utf-8")) & 0x7FFFFFFF)


def encode(wav, sound, out_dir):
    """Encodes to Ogg Vorbis; lossy coding can push peaks up, so an overshoot is taken back."""
    target = os.path.join(out_dir, sound.path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".part"
    decoded = wav + ".decoded.wav"
    for _ in range(3):
        run(["oggenc", "-Q", "-q", QUALITY, "-s", serial_for(sound.path), "-o", partial, wav])
        sox(partial, "-b", "16", decoded)
        over = peak_db(decoded) - ENCODED_PEAK_DB
        if over <= 0.0:
            break
        lowered = wav + ".lowered.wav"
        sox(wav, "-b", "16", lowered, "gain", "%.2f" % -(over + 0.2))
        os.replace(lowered, wav)
    os.replace(partial, target)


def gated_level_db(path):
    return synth.gated_level_db(synth.read_wav(path))


def peak_db(path):
    return synth.peak_db(synth.read_wav(path))


def build_effect(sound, work):
    signal = effects.RECIPES[sound.name]()
    top = max(abs(v) for v in signal)
    raw = os.path.join(work, "raw.wav")
    synth.write_wav(raw, [synth.scale(signal, 0.5 / top)])
    shaped = os.path.join(work, "shaped.wav")
    sox(raw, "-b", "16", shaped, "highpass", "40")
    gain = min(sound_names.EFFECT_PEAK_DB - peak_db(shaped),
               sound_names.effect_max_level_db(sound.name) - gated_level_db(shaped))
    done = os.path.join(work, "done.wav")
    sox(shaped, "-b", "16", done, "gain", "%.2f" % gain)
    return done


def quietest_join(channels, window):
    """Where in the loop's last moments the file should begin: the lossy encoder blurs a file's
    first samples towards silence, so the join is placed where every channel is near zero."""
    n = len(channels[0])

    def cost(k):
        return max(abs(ch[k]) + abs(ch[k] - ch[k - 1]) for ch in channels)
    return min(range(n - window, n), key=cost)


def build_music(sound, work):
    tune = music.TUNES[sound.name]()
    left, right = tune.peak_normalised(0.45)
    dry = os.path.join(work, "dry.wav")
    # Two passes through the reverb; the second one holds the tail of the first, like a loop does.
    synth.write_wav(dry, [left + left, right + right])
    wet = os.path.join(work, "wet.wav")
    n = tune.length
    sox(dry, "-b", "16", wet, "reverb", "30", "50", "60", "100", "8", "0", "trim", "%ds" % n, "%ds" % n)
    channels = synth.read_wav(wet)
    k = quietest_join(channels, synth.samples(0.05))
    synth.write_wav(wet, [ch[k:] + ch[:k] for ch in channels])
    done = os.path.join(work, "done.wav")
    sox(wet, "-b", "16", done, "gain", "%.2f" % (sound_names.MUSIC_LEVEL_DB - gated_level_db(wet)))
    return done


def synthesise(sound, speed, raw, work):
    engine, voice, _, _, _, pitch = VOICES[sound.language]
    if engine == "espeak-ng":
        run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, sound.text])
        return
    text = os.path.join(work, "line.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(sound.text + "\n")
    run(["text2wave", "-eval", "(%s)" % voice,
         "-eval", '(set! hts_engine_params (append hts_engine_params (list (list "-r" %.2f))))' % speed,
         text, "-o", raw])


def speak(sound, work):
    """Renders a line at the calm first speed, faster step by step until it fits, and shapes it."""
    _, _, speed, step, fastest, _ = VOICES[sound.language]
    raw = os.path.join(work, "speech.wav")
    shaped = os.path.join(work, "shaped.wav")
    while True:
        synthesise(sound, speed, raw, work)
        sox(raw, "-b", "16", "-r", str(sound_names.RATE), shaped, "silence", "1", "0.02", "-45d",
            "reverse", "silence", "1", "0.02", "-45d", "reverse", "pad", "0.05", "0.15", *SPEECH_SHAPING)
        if len(synth.read_wav(shaped)[0]) <= synth.samples(SPEECH_FIT_SECONDS) or speed >= fastest:
            return shaped
        speed += step


def build_spoken(sound, work):
    shaped = speak(sound, work)
    gain = sound_names.SPEECH_LEVEL_DB - gated_level_db(shaped)
    gain = min(gain, SPEECH_PEAK_DB - peak_db(shaped))
    done = os.path.join(work, "done.wav")
    sox(shaped, "-b", "16", done, "gain", "%.2f" % gain)
    return done


BUILDERS = {"effect": build_effect, "music": build_music, "spoken": build_spoken}


def build_one(sound, out_dir):
    work = tempfile.mkdtemp(prefix="sounds-")
    try:
        encode(BUILDERS[sound.kind](sound, work), sound, out_dir)
    finally:
        shutil.rmtree(work)
    return sound.path


def report(results):
    """Runs or collects each (sound, result call); prints one line per failure, returns the count."""
    failed = 0
    for sound, result in results:
        try:
            result()
        except (RuntimeError, OSError) as error:
            print("build_sounds: %s: %s" % (sound.path, error), file=sys.stderr)
            failed += 1
    return failed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="pack folder")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--only", nargs="*", help="build only these sound names")
    args = parser.parse_args(argv)

    try:
        sounds = [x for x in sound_names.all_sounds() if not args.only or x.name in args.only]
    except (KeyError, IndexError, OSError, ValueError) as error:
        print("build_sounds: bad sound list: %s" % error, file=sys.stderr)
        return 1
    if args.jobs <= 1:
        results = [(x, lambda x=x: build_one(x, args.out)) for x in sounds]
        failed = report(results)
    else:
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            jobs = [(x, pool.submit(build_one, x, args.out)) for x in sounds]
            failed = report([(x, job.result) for x, job in jobs])
    print("build_sounds: %d sounds written to %s" % (len(sounds) - failed, args.out))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
