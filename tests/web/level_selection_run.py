"""The play-through's beginning in one language, to the level selection: logo, welcome, loading,
start screen, information panel opened and closed, level selection. The same script steps and
checks as the whole play-through (tests/e2e/playthrough), against the language's references.

    level_selection_run.py --exe HOST --pack PACK --lang zh_TW.UTF-8 --references DIR --work DIR
"""

import argparse
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e" / "playthrough"))
import playthrough  # noqa: E402
import run_playthrough  # noqa: E402


class LevelSelectionRun(run_playthrough.Run):
    def main(self):
        if self.work.exists():
            shutil.rmtree(self.work)
        self.work.mkdir(parents=True)
        values = playthrough.read_values(Path(self.args.pack) / "aInfo")
        walk = playthrough.Playthrough(values, run_playthrough.SEED)
        walk.launch()
        walk.info_panel()
        walk.script.tap(values["start.play_pos"])
        walk.level_selection("levels_first")
        playthrough.write(walk.script, self.work / "levels.txt")
        self.host(self.work / "levels.txt", "levels", self.work / "data", True)
        self.check_shots(walk.script.shots, True)
        print(f"{len(self.failures)} failures" if self.failures else "PASS")
        return 1 if self.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("--exe", "--pack", "--lang", "--references", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--timeout", type=int, default=500)
    parser.add_argument("--size", default="640x384")
    parser.set_defaults(refresh=False)
    sys.exit(LevelSelectionRun(parser.parse_args()).main())


if __name__ == "__main__":
    main()
