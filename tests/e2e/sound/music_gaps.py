"""The start screen's music as the game mixes it, recorded by the desktop host (--wav), has no gap:
after the music begins, no 20-ms stretch of the recording is much quieter than the same stretch
of the music file.

    music_gaps.py --exe picture_match --pack PACK --work DIR

Exit status 0 when the recording holds the music without a gap, 1 otherwise.
"""

import argparse
import array
import math
import subprocess
import sys
import wave
from pathlib import Path

WINDOW_SECONDS = 0.02
# A window of the recording below a fifth of the file's level (14 dB down) is a gap.
GAP_RATIO = 0.2
# Windows matched to find where the music begins in the recording.
MATCH_WINDOWS = 300
SCRIPT = "wait-scene StartScene max 3600\nwait 600\n"


def levels(path):
    """RMS level of the first channel in windows of WINDOW_SECONDS, and the rate."""
    with wave.open(str(path)) as w:
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    mono = samples[::channels]
    size = int(rate * WINDOW_SECONDS)
    return [math.sqrt(sum(v * v for v in mono[i:i + size]) / size) for i in range(0, len(mono) - size, size)], rate


def onset(recorded, music):
    """The window of the recording at which the music's level curve fits best."""
    probe = music[:MATCH_WINDOWS]
    mean_p = sum(probe) / len(probe)
    best, best_at = -2.0, 0
    for at in range(0, len(recorded) - MATCH_WINDOWS):
        part = recorded[at:at + MATCH_WINDOWS]
        mean_r = sum(part) / len(part)
        num = sum((a - mean_r) * (b - mean_p) for a, b in zip(part, probe))
        den = math.sqrt(sum((a - mean_r) ** 2 for a in part) * sum((b - mean_p) ** 2 for b in probe)) or 1
        if num / den > best:
            best, best_at = num / den, at
    return best_at, best


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    script, recording, music = work / "start.script", work / "start.wav", work / "music.wav"
    script.write_text(SCRIPT)
    run = subprocess.run([args.exe, "--headless", str(script), "--wav", str(recording), "--seed", "1"],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        print(run.stdout + run.stderr)
        print("FAIL: the host ended with status %d" % run.returncode)
        return 1
    subprocess.run(["sox", str(Path(args.pack) / "default/Sounds/bgm_start.ogg"), str(music)], check=True)
    recorded, rate = levels(recording)
    expected, _ = levels(music)
    at, fit = onset(recorded, expected)
    if fit < 0.8:
        print("FAIL: the music is not in the recording (best fit %.2f)" % fit)
        return 1
    compared = min(len(expected), len(recorded) - at) - 1
    gaps = [i for i in range(compared) if (recorded[at + i] + 1) / (expected[i] + 1) < GAP_RATIO]
    print("music from %.2f s of the recording (fit %.3f), %.1f s compared, %d quiet windows"
          % (at * WINDOW_SECONDS, fit, compared * WINDOW_SECONDS, len(gaps)))
    if compared * WINDOW_SECONDS < 5:
        print("FAIL: less than 5 s of music recorded")
        return 1
    if gaps:
        print("FAIL: gaps at %s s into the music" % ", ".join("%.2f" % (i * WINDOW_SECONDS) for i in gaps[:10]))
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
