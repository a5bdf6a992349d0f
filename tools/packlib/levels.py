"""Level pictures: items from colour emoji with a sticker outline, the target silhouette, the end picture."""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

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
    return canvas.crop(canvas.getbbox())


def _grow(alpha, radius):
    """Widens an alpha mask by about radius pixels with a soft, round edge."""
    blurred = alpha.filter(ImageFilter.GaussianBlur(radius * 0.6))
    grown = blurred.point(lambda v: 0 if v < 4 else min(255, v * 8))
    return grown.filter(ImageFilter.MaxFilter(3))


def _solid(size, colour, alpha):
    layer = Image.new("RGBA", size, hex_rgb(colour))
    layer.putalpha(alpha)
    return layer


def item_picture(name, side):
    """The emoji on a white sticker rim with the outline colour around it, centred in a square."""
    return item_layers(name, side)[0]


def item_layers(name, side):
    """(item picture, its whole outline as an alpha mask) for one item name.

    The shadow is the sticker's outer edge, rim included, so the right item covers it exactly."""
    emoji = _emoji(name)
    rim, line = max(3, side // 48), max(3, side // 40)
    room = int(side * 0.86) - 2 * (rim + line)
    scale = room / max(emoji.width, emoji.height)
    emoji = resize(emoji, (max(1, round(emoji.width * scale)), max(1, round(emoji.height * scale))))
    canvas = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    spot = ((side - emoji.width) // 2, (side - emoji.height) // 2)
    canvas.paste(emoji, spot)
    alpha = canvas.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    white_mask = _grow(alpha, rim)
    outline_mask = _grow(white_mask.point(lambda v: 255 if v > 128 else 0), line)
    picture = _solid(canvas.size, OUTLINE, outline_mask)
    picture.alpha_composite(_solid(canvas.size, WHITE, white_mask))
    picture.alpha_composite(canvas)
    return picture, outline_mask


def target_picture(shape):
    """The item's shape in the outline colour at 85 % opacity (shape: an alpha mask)."""
    alpha = shape.point(lambda v: v * 85 // 100)
    return _solid(shape.size, OUTLINE, alpha)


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
