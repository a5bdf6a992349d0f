"""Words in pictures: white rounded sans letters with a thick outline stroke, one face per language."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from .common import OUTLINE, WHITE, hex_rgb

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = {"zh": 2, "zhT": 3, "ja": 0}  # SC, TC, JP faces of the collection


# The simplified Chinese face sets "！" and "？" at the left of their square, where they read as
# half-width marks; they are drawn from the traditional face, whose marks stand in the middle.
BORROWED = {"zh": ("zhT", "！？")}


def font(lang, size):
    if lang in CJK_INDEX:
        return ImageFont.truetype(CJK, size, index=CJK_INDEX[lang])
    return ImageFont.truetype(LATIN, size)


def _runs(line, lang):
    """(piece, face language) runs of one line: borrowed marks from their own face."""
    other, marks = BORROWED.get(lang, (lang, ""))
    runs = []
    for char in line:
        face_lang = other if char in marks else lang
        if runs and runs[-1][1] == face_lang:
            runs[-1][0] += char
        else:
            runs.append([char, face_lang])
    return runs


# Inside a letter's counters (the holes of 0, 4, 6, 8, 9, A, o) the outline runs this share of its
# outer width: a full stroke would fill a small counter with a dark speck.
COUNTER_STROKE = 0.35


def _counters(ink):
    """The enclosed holes of a 0/255 ink mask, as a 0/255 mask: what the outside cannot reach."""
    outside = ImageChops.invert(ink.point(lambda v: 255 if v >= 128 else 0))
    framed = Image.new("L", (outside.width + 2, outside.height + 2), 255)
    framed.paste(outside, (1, 1))
    ImageDraw.floodfill(framed, (0, 0), 128)
    holes = framed.crop((1, 1, framed.width - 1, framed.height - 1))
    return holes.point(lambda v: 255 if v == 255 else 0)


def _open_counters(image, ink, width):
    """The outlined text with its counters cleared but for a thin rim of the outline."""
    holes = _counters(ink)
    if not holes.getbbox():
        return image
    rim = max(1, round(width * COUNTER_STROKE))
    near = ink.point(lambda v: 255 if v >= 128 else 0).filter(ImageFilter.MaxFilter(2 * rim + 1))
    cleared = ImageChops.subtract(holes, near)
    alpha = ImageChops.subtract(image.getchannel("A"), cleared)
    image.putalpha(alpha)
    return image


def _render_runs(text, lang, size, fill, stroke, stroke_ratio):
    """Centred lines drawn run by run on one baseline each (faces of one family share metrics)."""
    width = round(size * stroke_ratio)
    lines = [_runs(line, lang) for line in text.split("\n")]
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    step = probe.textbbox((0, 0), "A", font=font(lang, size), stroke_width=width)[3] + width + size // 5
    widths = [sum(font(face, size).getlength(piece) for piece, face in runs) for runs in lines]
    canvas = Image.new("RGBA", (int(max(widths)) + 4 * width + 8, step * len(lines) + 4 * width + 8), (0, 0, 0, 0))
    ink = Image.new("L", canvas.size, 0)
    draw, ink_draw = ImageDraw.Draw(canvas), ImageDraw.Draw(ink)
    for row, (runs, line_width) in enumerate(zip(lines, widths)):
        x = (canvas.width - line_width) / 2
        baseline = 2 * width + 4 + row * step + size * 0.88
        for piece, face in runs:
            draw.text((x, baseline), piece, font=font(face, size), fill=hex_rgb(fill), stroke_width=width,
                      stroke_fill=hex_rgb(stroke), anchor="ls")
            ink_draw.text((x, baseline), piece, font=font(face, size), fill=255, stroke_width=width, stroke_fill=0,
                          anchor="ls")
            x += font(face, size).getlength(piece)
    if width:
        canvas = _open_counters(canvas, ink, width)
    return canvas.crop(canvas.getbbox())


def render(text, lang, size, fill=WHITE, stroke=OUTLINE, stroke_ratio=0.14, max_width=None, max_height=None):
    """The text as a trimmed RGBA image; shrinks the size until it fits max_width and max_height."""
    if any(char in BORROWED.get(lang, ("", ""))[1] for char in text):
        while True:
            image = _render_runs(text, lang, size, fill, stroke, stroke_ratio)
            fits_w = max_width is None or image.width <= max_width
            fits_h = max_height is None or image.height <= max_height
            if (fits_w and fits_h) or size <= 8:
                return image
            size = int(size * 0.92)
    while True:
        face = font(lang, size)
        width = round(size * stroke_ratio)
        probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
        box = [int(math.floor(v)) if i < 2 else int(math.ceil(v)) for i, v in enumerate(
            probe.multiline_textbbox((0, 0), text, font=face, stroke_width=width, align="center", spacing=size // 5)
        )]
        fits_w = max_width is None or box[2] - box[0] <= max_width
        fits_h = max_height is None or box[3] - box[1] <= max_height
        if (fits_w and fits_h) or size <= 8:
            break
        size = int(size * 0.92)
    image = Image.new("RGBA", (box[2] - box[0] + 4, box[3] - box[1] + 4), (0, 0, 0, 0))
    ImageDraw.Draw(image).multiline_text(
        (2 - box[0], 2 - box[1]),
        text,
        font=face,
        fill=hex_rgb(fill),
        stroke_width=width,
        stroke_fill=hex_rgb(stroke),
        align="center",
        spacing=size // 5,
    )
    if width:
        # The same letters without their outline, on the same spots (the box counts the outline).
        ink = Image.new("L", image.size, 0)
        ImageDraw.Draw(ink).multiline_text((2 - box[0], 2 - box[1]), text, font=face, fill=255,
                                           stroke_width=width, stroke_fill=0, align="center", spacing=size // 5)
        image = _open_counters(image, ink, width)
    return image.crop(image.getbbox())


def centred(canvas, image, cx=None, cy=None):
    """Pastes image centred on (cx, cy) of canvas (default: the canvas centre)."""
    cx = canvas.width / 2 if cx is None else cx
    cy = canvas.height / 2 if cy is None else cy
    canvas.alpha_composite(image, (int(round(cx - image.width / 2)), int(round(cy - image.height / 2))))
    return canvas
