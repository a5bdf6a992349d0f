"""Records the game's own mix in one language and measures it with tools/sounds/mix_levels.py.

The run goes from the launch to level 1 and 2, each with a wrong tap ("try again" lines) and then the
right one (praise), and level 3 left to time out, so the fail screen's sobs loop for a while.

    mix_check.py --exe picture_match --pack PACK --lang LANG --voices LANGUAGE --work DIR
Exit status 0 when the mix holds, 1 otherwise.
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
AFTER_START = 220  # frames from the start of a level's instruction until the countdown surely runs
AFTER_WRONG = 210  # the "try again" line (0.4 s after the tap, under 3 s) is over
SOBBING = 600


def places(p, level):
    """(right place, a wrong place) of the level, drawn in the game's order."""
    order = playthrough.shuffled_order(p.rand, level.item_count)
    spots = p.v[f"gamelayer.item_pos_{level.item_count}"]
    return spots[order.index(0)], spots[order.index(1)]


def answer_wrong_then_right(p, level, heard):
    """Taps a wrong item, then the right one; adds the spoken lines the game plays to heard."""
    s = p.script
    right, wrong = places(p, level)
    heard.append("Sounds/app/")  # the level's instruction
    s.wait(AFTER_START)
    s.tap(wrong)
    heard.append(f"Sounds/app2/wrong{p.rand.next() % 4}")  # the line is drawn the game's way
    s.wait(AFTER_WRONG)
    for _ in range(playthrough.ANSWER_WINDOW):
        s.tap(right)
    heard.append(f"Sounds/app2/right{p.rand.next() % 4}")
    s.wait_node([playthrough.WIN_LAYER], 400)
    s.wait(playthrough.WIN_LAYER_SETTLED)


def script(values, heard):
    p = playthrough.Playthrough(values, SEED)
    s = p.script
    p.to_level_one()
    s.wait_scene("GameScene")
    s.wait_node([playthrough.START_LAYER, 0])
    s.wait(playthrough.OVERLAY_READY)
    s.tap(p.v["center"])
    answer_wrong_then_right(p, p.levels[1], heard)
    s.tap(p.v["winlayer.next_pos"])
    s.wait_node([playthrough.BUTTON_LAYER])
    answer_wrong_then_right(p, p.levels[2], heard)
    s.tap(p.v["winlayer.next_pos"])
    s.wait_node([playthrough.BUTTON_LAYER])
    places(p, p.levels[3])
    heard.append("Sounds/app/")
    s.wait_scene("FailScene", (p.levels[3].time + 20) * playthrough.FPS)
    s.wait(SOBBING)
    heard.extend(["Sounds/cry", "Sounds/cry2"])
    return s


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("--exe", "--pack", "--lang", "--voices", "--work"):
        parser.add_argument(name, required=True)
    args = parser.parse_args(argv)
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    script_path, mix = work / "mix.script", work / "mix.wav"
    heard = []
    playthrough.write(script(playthrough.read_values(Path(args.pack) / "aInfo"), heard), script_path)
    host = subprocess.run([args.exe, "--headless", str(script_path), "--seed", str(SEED), "--wav", str(mix),
                           "--data", str(work / "data")], env=dict(os.environ, LANG=args.lang),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    (work / "mix.log").write_text(host.stdout.decode("utf-8", "replace"), encoding="utf-8")
    if host.returncode != 0:
        print(f"mix_check: the host ended with {host.returncode}; see {work / 'mix.log'}")
        return 1
    return subprocess.run([sys.executable, str(ROOT / "tools" / "sounds" / "mix_levels.py"), str(mix),
                           args.pack, args.voices, "--verbose", "--expect"] + heard).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
