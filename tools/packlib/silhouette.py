"""Shape checks of the level pictures: a child matching by outline must find one clear answer."""
import os
import re

from PIL import Image, ImageChops

# The right item's outline must cover its own shadow; every wrong one must stay well apart.
RIGHT_MIN = 0.95
WRONG_MAX = 0.75
MARGIN_MIN = 0.2

_LEVEL = re.compile(r"<Level>\s*(\d+)\s*,\s*([^|<]+)\|\s*(\d+)\s*,")


def read_pack_levels(pack):
    """(id, picture folder name, item count) of every level of the pack's level list."""
    path = os.path.join(pack, "aInfo", "LevelScene", "level.xml")
    with open(path, encoding="utf-8") as handle:
        return [(int(i), name.strip(), int(count)) for i, name, count in _LEVEL.findall(handle.read())]


def outline(path):
    """The picture's shape as a 0/255 mask: pixels at least half as opaque as its most opaque one."""
    alpha = Image.open(path).convert("RGBA").getchannel("A")
    high = alpha.getextrema()[1]
    return alpha.point(lambda v: 255 if high and 2 * v >= high else 0)


def overlap(a, b):
    """Intersection over union of two shapes of one size (0 when both are empty)."""
    if a.size != b.size:
        raise ValueError("pictures of different sizes: %dx%d and %dx%d" % (a.size + b.size))
    both = ImageChops.darker(a, b).histogram()[255]
    either = ImageChops.lighter(a, b).histogram()[255]
    return both / either if either else 0.0


def level_overlaps(folder, count):
    """The overlap of item0 (the right one) to itemN-1 with the level's shadow (target.png)."""
    shadow = outline(os.path.join(folder, "target.png"))
    return [overlap(outline(os.path.join(folder, "item%d.png" % k)), shadow) for k in range(count)]


def level_problems(overlaps):
    """What makes a level's shadow ambiguous, empty when the right item is the one clear answer."""
    right, wrong = overlaps[0], overlaps[1:]
    problems = []
    if right < RIGHT_MIN:
        problems.append("right item covers its shadow only %.2f (at least %.2f)" % (right, RIGHT_MIN))
    for index, value in enumerate(wrong, 1):
        if value > WRONG_MAX:
            problems.append("item%d overlaps the shadow %.2f (at most %.2f)" % (index, value, WRONG_MAX))
    if wrong and right - max(wrong) < MARGIN_MIN - 1e-9:
        problems.append("margin %.2f between the right item and the closest other (at least %.2f)"
                        % (right - max(wrong), MARGIN_MIN))
    return problems
