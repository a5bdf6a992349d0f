"""Shape checks of the level pictures: a child matching by outline must find one clear answer.

A child compares shapes, not sizes, so every level is measured twice: each picture laid over the
shadow as it is, and stretched to the shadow's bounding box."""
import os
import re

from PIL import Image, ImageChops, ImageFilter

# The right item's outline must cover its own shadow; every wrong one must stay well apart.
RIGHT_MIN = 0.95
WRONG_MAX = 0.75
MARGIN_MIN = 0.25
# A shadow is opaque: inside its outline (two pixels in from the edge) nothing shows through.
OPAQUE_MIN = 250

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


def stretched_to(shape, box):
    """The shape's own bounding box stretched to `box` (left, top, right, bottom) on a blank of its size."""
    own = shape.getbbox()
    placed = Image.new("L", shape.size, 0)
    if not own or not box:
        return placed
    grown = shape.crop(own).resize((box[2] - box[0], box[3] - box[1]), Image.BILINEAR)
    placed.paste(grown.point(lambda v: 255 if v >= 128 else 0), box[:2])
    return placed


def level_overlaps(folder, count, stretched=False):
    """The overlap of item0 (the right one) to itemN-1 with the level's shadow (target.png), each
    picture as it is or stretched to the shadow's bounding box."""
    shadow = outline(os.path.join(folder, "target.png"))
    shapes = [outline(os.path.join(folder, "item%d.png" % k)) for k in range(count)]
    if stretched:
        shapes = [stretched_to(shape, shadow.getbbox()) for shape in shapes]
    return [overlap(shape, shadow) for shape in shapes]


def shadow_problems(folder):
    """A shadow that something shows through: its least opaque pixel inside the outline."""
    alpha = Image.open(os.path.join(folder, "target.png")).convert("RGBA").getchannel("A")
    inner = outline(os.path.join(folder, "target.png")).filter(ImageFilter.MinFilter(5))
    if not inner.getbbox():
        return ["the shadow is empty"]
    least = ImageChops.lighter(alpha, ImageChops.invert(inner)).getextrema()[0]
    if least < OPAQUE_MIN:
        return ["the shadow is see-through: opacity %d inside its outline (at least %d)" % (least, OPAQUE_MIN)]
    return []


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
