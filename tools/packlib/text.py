"""Words in pictures: white rounded sans letters with a thick outline stroke, one face per language."""
import math

from PIL import Image, ImageDraw, ImageFont

from .common import OUTLINE, WHITE, hex_rgb

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = {"zh": 2, "zhT": 3, "ja": 0}  # SC, TC, JP faces of the collection


def font(lang, size):
    if lang in CJK_INDEX:
        return ImageFont.truetype(CJK, size, index=CJK_INDEX[lang])
    return ImageFont.truetype(LATIN, size)


def render(text, lang, size, fill=WHITE, stroke=OUTLINE, stroke_ratio=0.14, max_width=None, max_height=None):
    """The text as a trimmed RGBA image; shrinks the size until it fits max_width and max_height."""
    while True:
        face = font(lang, size)
        width = max(1, round(size * stroke_ratio))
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
    return image.crop(image.getbbox())


def centred(canvas, image, cx=None, cy=None):
    """Pastes image centred on (cx, cy) of canvas (default: the canvas centre)."""
    cx = canvas.width / 2 if cx is None else cx
    cy = canvas.height / 2 if cy is None else cy
    canvas.alpha_composite(image, (int(round(cx - image.width / 2)), int(round(cy - image.height / 2))))
    return canvas
