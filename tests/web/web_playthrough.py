"""The desktop play-through (tests/e2e/playthrough) in the web page, through headless_host.js:
the same scripts, the same checks, the same references. One thing differs by design: the page
draws no ad, where the desktop host draws a labelled banner, so while the log shows an ad asked
for, the banner's box in the reference (its panel colour) is left out of both pictures.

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

AD_ASKED = re.compile(r"Host: addAd\(")
SHOT = re.compile(r'Script: screenshot ".*/([^/"]+)\.png"')
# The desktop host's banner: a panel of this colour with a label, 80 pixels wide at 160 x 96
# (320 of 640), its label leaving most of each row to the panel.
BANNER_PANEL = (250, 220, 60)
BANNER_TOLERANCE = 30
BANNER_ROW_PIXELS = 40


def banner_in(reference):
    """The desktop's ad banner in a reduced reference: the box (left, top, right, bottom) of the
    rows where its panel colour runs most of its width, widened by a pixel; None when none does."""
    pixels = reference.load()
    rows = {}
    for y in range(reference.height):
        xs = [x for x in range(reference.width)
              if all(abs(pixels[x, y][i] - BANNER_PANEL[i]) <= BANNER_TOLERANCE for i in range(3))]
        if len(xs) >= BANNER_ROW_PIXELS:
            rows[y] = xs
    if not rows:
        return None
    left = min(min(xs) for xs in rows.values())
    right = max(max(xs) for xs in rows.values())
    return max(0, left - 1), max(0, min(rows) - 1), right + 2, max(rows) + 2


def ads_by_shot(lines):
    """For each screenshot the log names, whether an ad was asked for and not taken back."""
    shown, found = False, {}
    for line in lines:
        if AD_ASKED.search(line):
            shown = True
        elif "Host: destroyAd()" in line:
            shown = False
        else:
            shot = SHOT.search(line)
            if shot:
                found[shot.group(1)] = shown
    return found


def without_banner(expected, shot, ad_shown):
    """Both reduced pictures with the reference's banner box painted black, while an ad is asked."""
    box = banner_in(expected) if ad_shown else None
    if box is None:
        return expected, shot
    pictures = []
    for picture in (expected, shot):
        copy = picture.copy()
        copy.paste((0, 0, 0), box)
        pictures.append(copy)
    return tuple(pictures)


class WebRun(run_playthrough.Run):
    def __init__(self, args):
        super().__init__(args)
        self.ads = {}

    def host(self, script, name, data, date):
        lines = super().host(script, name, data, date)
        self.ads.update(ads_by_shot(lines))
        return lines

    def date_can_be_fixed(self):
        return True

    def compared(self, name, expected, reduced):
        result = imgcompare.difference(*without_banner(expected, reduced, self.ads.get(name, False)))
        return result, result.matches()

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
        return self.to_levels(playthrough.read_values(Path(self.args.pack) / "aInfo"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("--exe", "--pack", "--lang", "--references", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--timeout", type=int, default=1800)
    parser.add_argument("--size", default="640x384")
    parser.add_argument("--to-levels", action="store_true")
    # The redraw check is an option of the desktop host; the page has none.
    parser.set_defaults(refresh=False, check_redraws=0)
    sys.exit(WebRun(parser.parse_args()).main())


if __name__ == "__main__":
    main()
