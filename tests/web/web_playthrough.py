"""The desktop play-through (tests/e2e/playthrough) in the web page, through headless_host.js:
the same scripts, the same checks, the same references. One thing differs by design: the page
draws no ad, where the desktop host draws a labelled banner, so the banner's rectangle, while the
log shows one asked for, is left out of the comparison with the reference (in both pictures).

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

AD_ASKED = re.compile(r"Host: addAd\((-?\d+), (-?\d+), (-?\d+), (-?\d+), (-?\d+), (-?\d+), (-?\d+)\)")
SHOT = re.compile(r'Script: screenshot ".*/([^/"]+)\.png"')
DESIGN_HEIGHT = 480


def banner_box(placement, margins, width, height):
    """The desktop banner's rectangle (left, top, right, bottom) on a surface, as its host places
    it: 320 x 50 at the surface's density, by the placement's horizontal and vertical bits."""
    density = max(1.0, height / DESIGN_HEIGHT)
    w, h = int(320 * density), int(50 * density)
    horizontal, vertical = placement & 0x07, placement & 0x70
    if horizontal == 1:
        x = (width - w) // 2 + margins[0] - margins[2]
    elif horizontal == 5:
        x = width - w - margins[2]
    else:
        x = margins[0]
    if vertical == 0x50:
        y = height - h - margins[3]
    elif vertical == 0x10:
        y = (height - h) // 2 + margins[1] - margins[3]
    else:
        y = margins[1]
    return x, y, x + w, y + h


def banners_by_shot(lines, width, height):
    """For each screenshot the log names, the banner box shown at that moment, or None."""
    shown, found = None, {}
    for line in lines:
        asked = AD_ASKED.search(line)
        if asked:
            values = [int(v) for v in asked.groups()]
            shown = banner_box(values[2], values[3:], width, height)
        elif "Host: destroyAd()" in line:
            shown = None
        else:
            shot = SHOT.search(line)
            if shot:
                found[shot.group(1)] = shown
    return found


def masked(picture, box, size):
    """The reduced picture with the box (surface pixels) painted black, widened to whole pixels."""
    if box is None:
        return picture
    sx, sy = picture.width / size[0], picture.height / size[1]
    left, top = int(box[0] * sx) - 1, int(box[1] * sy) - 1
    right, bottom = int(box[2] * sx + 0.999) + 1, int(box[3] * sy + 0.999) + 1
    copy = picture.copy()
    copy.paste((0, 0, 0), (max(0, left), max(0, top), right, bottom))
    return copy


class WebRun(run_playthrough.Run):
    def __init__(self, args):
        super().__init__(args)
        self.size = tuple(int(v) for v in args.size.split("x"))
        self.banners = {}

    def host(self, script, name, data, date):
        lines = super().host(script, name, data, date)
        self.banners.update(banners_by_shot(lines, *self.size))
        return lines

    def date_can_be_fixed(self):
        return True

    def check_shots(self, names, date_fixed):
        references = Path(self.args.references)
        previous = None
        for name in names:
            path = self.work / "shots" / f"{name}.png"
            if not path.exists():
                self.fail(f"{name}: no screenshot")
                previous = None
                continue
            reduced = imgcompare.reduce(path)
            if previous is not None and not imgcompare.difference(previous[1], reduced).changed():
                self.fail(f"{name}: the screen did not change from {previous[0]}")
            previous = (name, reduced)
            reference = references / f"{name}.png"
            if not reference.exists():
                self.fail(f"{name}: no reference {reference.name}")
                continue
            with imgcompare.Image.open(reference) as stored:
                expected = stored.convert("RGB")
            box = self.banners.get(name)
            result = imgcompare.difference(masked(expected, box, self.size), masked(reduced, box, self.size))
            if not result.matches():
                diffs = self.work / "diffs"
                diffs.mkdir(exist_ok=True)
                imgcompare.diff_picture(expected, reduced).save(diffs / f"{name}.png")
                self.fail(f"{name}: differs from its reference ({result})")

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
    parser.set_defaults(refresh=False)
    sys.exit(WebRun(parser.parse_args()).main())


if __name__ == "__main__":
    main()
