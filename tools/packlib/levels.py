"""Level pictures: items from colour emoji with a sticker outline, the target silhouette, the end picture."""
import math
import os
from collections import deque

import numpy
from PIL import Image, ImageDraw, ImageFont

from .common import GOLD, OUTLINE, SUN, WHITE, hex_rgb, rasterise, resize, save_png, svg_doc
from .emoji_names import EMOJI

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the font's one bitmap size


def read_levels(path):
    levels = []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            levels.append(
                {
                    "id": int(fields[0]),
                    "name": fields[1],
                    "count": int(fields[2]),
                    "items": [item.strip() for item in fields[6].split(",")],
                }
            )
    return levels


def _emoji(name):
    if name not in EMOJI:
        raise KeyError("no emoji chosen for item %r" % name)
    font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    canvas = Image.new("RGBA", (180, 180), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((20, 20), EMOJI[name], font=font, embedded_color=True)
    return _without_specks(canvas.crop(canvas.getbbox()))


SPECK_SHARE = 0.05  # pieces under this share of the largest one (the rocket's smoke puffs) go


def _pieces(mask):
    """The 8-connected pieces of a boolean mask as lists of (y, x)."""
    height, width = mask.shape
    seen = numpy.zeros_like(mask)
    pieces = []
    for y, x in zip(*numpy.nonzero(mask)):
        if seen[y, x]:
            continue
        seen[y, x] = True
        queue, piece = deque([(y, x)]), []
        while queue:
            cy, cx = queue.popleft()
            piece.append((cy, cx))
            for ny in range(max(0, cy - 1), min(height, cy + 2)):
                for nx in range(max(0, cx - 1), min(width, cx + 2)):
                    if mask[ny, nx] and not seen[ny, nx]:
                        seen[ny, nx] = True
                        queue.append((ny, nx))
        pieces.append(piece)
    return pieces


def _without_specks(emoji):
    """The emoji without the small loose pieces whose shadow would float as separate dots."""
    pixels = numpy.array(emoji)
    pieces = _pieces(pixels[:, :, 3] > 40)
    largest = max((len(p) for p in pieces), default=0)
    specks = [p for p in pieces if len(p) < SPECK_SHARE * largest]
    if not specks:
        return emoji
    for piece in specks:
        ys, xs = zip(*piece)
        pixels[numpy.array(ys), numpy.array(xs), 3] = 0
    # The faint edge of a removed piece goes too: only faint pixels next to a kept piece stay.
    kept = numpy.asarray(_dilate(Image.fromarray(numpy.where(pixels[:, :, 3] > 40, 255, 0).astype(numpy.uint8)), 2))
    pixels[:, :, 3] = numpy.where(kept > 0, pixels[:, :, 3], 0)
    return Image.fromarray(pixels, "RGBA")


def _dilate(alpha, radius):
    """Widens an alpha mask by radius pixels all round, with an anti-aliased edge: every pixel takes
    the most opaque pixel within the radius, fading over the last pixel, so the mask keeps the
    shape's own arms, gaps and holes wider than the radius."""
    source = numpy.asarray(alpha, dtype=numpy.float32) / 255.0
    reach = int(math.ceil(radius + 0.5))
    padded = numpy.pad(source, reach)
    height, width = source.shape
    grown = numpy.zeros_like(source)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            weight = min(1.0, max(0.0, radius + 0.5 - math.hypot(dx, dy)))
            if weight > 0.0:
                shifted = padded[reach + dy:reach + dy + height, reach + dx:reach + dx + width]
                grown = numpy.maximum(grown, shifted * weight)
    # A pixel covered half or more is covered: where two edges meet, the seam between them closes.
    grown = numpy.where(grown >= 0.5, 1.0, grown * 2.0)
    return Image.fromarray(numpy.rint(grown * 255.0).astype(numpy.uint8), "L")


def _without_pinholes(mask, most):
    """The 0/255 mask with its enclosed holes of at most `most` pixels filled (an eye the sticker
    would close to a see-through dot); the outside and larger holes stay."""
    pixels = numpy.array(mask)
    height, width = pixels.shape
    for hole in _pieces(pixels == 0):
        ys, xs = zip(*hole)
        if len(hole) <= most and min(ys) > 0 and min(xs) > 0 and max(ys) < height - 1 and max(xs) < width - 1:
            pixels[numpy.array(ys), numpy.array(xs)] = 255
    return Image.fromarray(pixels, "L")


def _solid(size, colour, alpha):
    layer = Image.new("RGBA", size, hex_rgb(colour))
    layer.putalpha(alpha)
    return layer


def item_picture(name, side):
    """The emoji on a white sticker rim with the outline colour around it, centred in a square."""
    return item_layers(name, side)[0]


def item_layers(name, side):
    """(item picture, its whole outline as an alpha mask) for one item name.

    The sticker follows the object's own shape: a thin white rim and a thin outline around it, so
    the shadow, which is that outline, keeps the object's arms and gaps, and the right item covers
    it exactly."""
    emoji = _emoji(name)
    rim, line = max(2, side // 64), max(2, side // 64)
    room = int(side * 0.9) - 2 * (rim + line)
    scale = room / max(emoji.width, emoji.height)
    emoji = resize(emoji, (max(1, round(emoji.width * scale)), max(1, round(emoji.height * scale))))
    canvas = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    spot = ((side - emoji.width) // 2, (side - emoji.height) // 2)
    canvas.paste(emoji, spot)
    # Under the emoji's see-through parts the sticker is solid, so the whole item is opaque; the
    # emoji's faint fringe lies under the rim.
    alpha = _without_pinholes(canvas.getchannel("A").point(lambda v: 255 if v > 40 else 0), (rim + line) ** 2 * 12)
    white_mask = _dilate(alpha, rim)
    outline_mask = _dilate(alpha, rim + line)
    picture = _solid(canvas.size, OUTLINE, outline_mask)
    picture.alpha_composite(_solid(canvas.size, WHITE, white_mask))
    picture.alpha_composite(canvas)
    return picture, picture.getchannel("A")


def target_picture(shape):
    """The item's shape, opaque, in the outline colour (shape: the item picture's alpha, opaque but
    for the edge's last pixel)."""
    return _solid(shape.size, OUTLINE, shape)


def _halo_svg(side):
    c = side / 2
    rays = []
    for k in range(12):
        angle = k * 30
        rays.append(
            f'<path d="M {c} {c} L {c - side * 0.06} {side * 0.02} L {c + side * 0.06} {side * 0.02} Z" '
            f'fill="{SUN}" opacity="0.75" transform="rotate({angle} {c} {c})"/>'
        )
    sparkles = []
    for k in range(8):
        angle = k * 45 + 22.5
        r = side * 0.07 if k % 2 == 0 else side * 0.05
        sparkles.append(
            f'<g transform="rotate({angle} {c} {c}) translate({c} {side * 0.1}) rotate({-angle})">'
            f'<path d="M 0 {-r} Q 0 0 {r} 0 Q 0 0 0 {r} Q 0 0 {-r} 0 Q 0 0 0 {-r} Z" '
            f'fill="{GOLD}" stroke="{OUTLINE}" stroke-width="{side * 0.008}" stroke-linejoin="round"/></g>'
        )
    body = (
        "".join(rays)
        + f'<circle cx="{c}" cy="{c}" r="{side * 0.36}" fill="{SUN}"/>'
        + f'<circle cx="{c}" cy="{c}" r="{side * 0.31}" fill="#FFF3C4"/>'
        + "".join(sparkles)
    )
    return svg_doc(side, side, body)


def end_picture(item, side):
    picture = rasterise(_halo_svg(side), side, side)
    spot = ((side - item.width) // 2, (side - item.height) // 2)
    picture.alpha_composite(item, spot)
    return picture


def build(ctx, levels):
    side = ctx.px(122)
    end_side = ctx.px(170)
    cache = {}
    for level in levels:
        folder = os.path.join(ctx.out, "default", "Object", level["name"])
        items = level["items"][: level["count"]]
        if len(items) != level["count"]:
            raise ValueError("level %d lists %d items, needs %d" % (level["id"], len(items), level["count"]))
        for index, name in enumerate(items):
            if name not in cache:
                cache[name] = item_layers(name, side)
            save_png(cache[name][0], os.path.join(folder, "item%d.png" % index))
        picture, shape = cache[items[0]]
        save_png(target_picture(shape), os.path.join(folder, "target.png"))
        save_png(end_picture(picture, end_side), os.path.join(folder, "end.png"))
