"""The desktop play-through (tests/e2e/playthrough) in the web page, through headless_host.js:
the same scripts, the same checks, the same references (neither host draws an ad).

    web_playthrough.py --exe HOST --pack PACK --lang LANG --references DIR --work DIR [--to-levels]

--to-levels plays only the beginning: logo, welcome, loading, start screen, information panel,
level selection.
"""

import argparse
import re
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e" / "playthrough"))
import imgcompare  # noqa: E402
import playthrough  # noqa: E402
import run_playthrough  # noqa: E402

class WebRun(run_playthrough.Run):
    def date_can_be_fixed(self):
        return True

    def to_levels(self, values):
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

    def main(self):
        if not self.args.to_levels:
            return super().main()
        if self.work.exists():
            shutil.rmtree(self.work)
        self.work.mkdir(parents=True)
        self.values = playthrough.read_values(Path(self.args.pack) / "aInfo")
        return self.to_levels(self.values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("--exe", "--pack", "--lang", "--references", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--timeout", type=int, default=1800)
    parser.add_argument("--size", default="640x384")
    parser.add_argument("--to-levels", action="store_true")
    # The redraw check is an option of the desktop host; the page has none.
    parser.set_defaults(refresh=False, check_redraws=0, reduced_only=False)
    sys.exit(WebRun(parser.parse_args()).main())


if __name__ == "__main__":
    main()
