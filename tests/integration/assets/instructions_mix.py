"""Records the game's own mix through all levels in English and lets a speech recogniser decode each
level's instruction as it sounds there, with the music under it (tools/sounds/intelligibility.py).

    instructions_mix.py --exe picture_match --pack PACK --work DIR --at-least N
Exit status 0 when the recogniser gets at least N instructions, 1 otherwise.
"""

import argparse
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "tests" / "e2e" / "playthrough"))

import playthrough  # noqa: E402

SEED = 20260101
AFTER_WIN = 30  # frames from the win layer's arrival to the Next tap


class Unseen(playthrough.Playthrough):
    """The play-through's levels with no screenshots and a quick Next after each win."""

    def answer(self, level, right, window=playthrough.ANSWER_WINDOW):
        s = self.script
        for _ in range(window):
            s.tap(right)
        self.rand.next()  # the praise line's draw
        s.wait_node([playthrough.WIN_LAYER], 400)
        s.wait(AFTER_WIN)


def script(values):
    p = Unseen(values, SEED)
    p.script.shot = lambda name: None
    s = p.script
    p.to_level_one()
    p.answer(p.levels[1], p.play_from_overlay(p.levels[1], ""))
    for number in range(2, p.total + 1):
        p.answer(p.levels[number], p.play_after_next(p.levels[number]))
    return s


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("--exe", "--pack", "--work", "--at-least"):
        parser.add_argument(name, required=True)
    args = parser.parse_args(argv)
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    script_path, mix = work / "levels.script", work / "levels.wav"
    playthrough.write(script(playthrough.read_values(Path(args.pack) / "aInfo")), script_path)
    host = subprocess.run([args.exe, "--headless", str(script_path), "--seed", str(SEED), "--wav", str(mix),
                           "--data", str(work / "data")], env=dict(os.environ, LANG="en_US.UTF-8"),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900)
    (work / "levels.log").write_text(host.stdout.decode("utf-8", "replace"), encoding="utf-8")
    if host.returncode != 0:
        print(f"instructions_mix: the host ended with {host.returncode}; see {work / 'levels.log'}")
        return 1
    return subprocess.run([sys.executable, str(ROOT / "tools" / "sounds" / "intelligibility.py"), args.pack,
                           "--mix", str(mix), "--at-least", args.at_least, "--verbose"]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
