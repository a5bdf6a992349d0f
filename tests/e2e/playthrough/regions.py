"""The parts of the play-through's screenshots that hold numbers and text, compared at the run's own
resolution: the reduced pictures (imgcompare.REDUCED) cannot see a digit.

    win panels (levelNN_won)   the seconds used beside "Time", and the three stars
    level selection pages      each level button: its number (or padlock) and its stars

Each region is cut from the screenshot by its place in design units (800 x 480, origin bottom left,
from the pack's value files) and compared with the crop stored beside the reduced references
(references/<language>/regions/NAME-LABEL.png) by imgcompare's rule.
"""

import re

from PIL import Image

import imgcompare

DESIGN = (800, 480)
# The level selection screenshots of the two runs, and the page each shows.
LEVEL_PAGES = {"levels_first": 0, "levels_after": 0, "relaunch_page1": 0, "relaunch_page2": 1}
# Room around each box for the pop and wobble of a star or a rounding of the layout.
MARGIN = 4
# The win panel's seconds: two digits of 30 x 45 units from time_pos (three for a level over 99 s).
TIME_SIZE = (90, 45)
STAR_HALF = 48
BUTTON_HALF = (60, 62)


def regions(name, values):
    """{label: (left, bottom, right, top) in design units} of the screenshot `name`."""
    if re.fullmatch(r"level\d\d_won", name):
        x, y = values["winlayer.time_pos"]
        found = {"time": (x, y - TIME_SIZE[1] / 2, x + TIME_SIZE[0], y + TIME_SIZE[1] / 2)}
        stars = [values[f"winlayer.star{n}_pos"] for n in (1, 2, 3)]
        found["stars"] = (min(p[0] for p in stars) - STAR_HALF, min(p[1] for p in stars) - STAR_HALF,
                          max(p[0] for p in stars) + STAR_HALF, max(p[1] for p in stars) + STAR_HALF)
        return found
    if name in LEVEL_PAGES:
        found = {}
        per_page, columns = values["level.num_per_page"], values["level.col"]
        first_x, first_y = values["level.init_pos"]
        for k in range(per_page):
            x = first_x + (k % columns) * values["level.per_width"]
            y = first_y - (k // columns) * values["level.per_height"]
            level = LEVEL_PAGES[name] * per_page + k + 1
            found[f"level{level:02d}"] = (x - BUTTON_HALF[0], y - BUTTON_HALF[1], x + BUTTON_HALF[0],
                                          y + BUTTON_HALF[1])
        return found
    return {}


def crop(picture, box):
    """The part of `picture` (any size) under `box` in design units, with MARGIN units around."""
    sx, sy = picture.width / DESIGN[0], picture.height / DESIGN[1]
    left, bottom, right, top = box
    pixels = (round((left - MARGIN) * sx), round((DESIGN[1] - top - MARGIN) * sy),
              round((right + MARGIN) * sx), round((DESIGN[1] - bottom + MARGIN) * sy))
    return picture.convert("RGB").crop(pixels)


def reference_path(references, name, label):
    return references / "regions" / f"{name}-{label}.png"


def compare(shot, stored):
    """The difference of a region of a screenshot from its stored crop, or None when the sizes
    differ (a run at another size than the references')."""
    if shot.size != stored.size:
        return None
    return imgcompare.difference(stored.convert("RGB"), shot)


def check(name, path, values, references, refresh, diffs):
    """Failure texts for the regions of one screenshot; with `refresh` the crops are stored."""
    failures = []
    boxes = regions(name, values)
    if not boxes:
        return failures
    with Image.open(path) as picture:
        for label, box in boxes.items():
            part = crop(picture, box)
            reference = reference_path(references, name, label)
            if refresh:
                reference.parent.mkdir(parents=True, exist_ok=True)
                part.save(reference, optimize=True)
                continue
            if not reference.exists():
                failures.append(f"{name}: no reference {reference.name} for its {label} "
                                "(scripts/refresh-e2e-references)")
                continue
            with Image.open(reference) as stored:
                result = compare(part, stored)
                if result is None:
                    failures.append(f"{name}: its {label} is {part.size[0]} x {part.size[1]} pixels, "
                                    f"the reference {stored.size[0]} x {stored.size[1]}")
                elif not result.matches():
                    diffs.mkdir(exist_ok=True)
                    imgcompare.diff_picture(stored.convert("RGB"), part).save(diffs / f"{name}-{label}.png")
                    failures.append(f"{name}: its {label} differs from its reference at full size ({result})")
    return failures
