"""The digit strip of the time counter and the particle textures."""
import os

from PIL import Image

from . import shapes, text
from .common import OUTLINE, rasterise, resize, save_png, svg_doc

DIGIT_W, DIGIT_H = 96, 144  # texture pixels of one character cell of fonts/num2.png
DIGIT_ROOM = 4  # texture pixels between two glyphs: neighbouring digits read as one number


def digit_strip():
    """Ten digits of one height, each filling its cell; wide ones are narrowed to fit."""
    glyphs = [text.render(str(digit), "default", 150, stroke_ratio=0.09) for digit in range(10)]
    ratio = (DIGIT_H - DIGIT_ROOM) / max(glyph.height for glyph in glyphs)
    strip = Image.new("RGBA", (DIGIT_W * 10, DIGIT_H), (0, 0, 0, 0))
    for digit, glyph in enumerate(glyphs):
        size = (min(DIGIT_W - DIGIT_ROOM, round(glyph.width * ratio)), round(glyph.height * ratio))
        text.centred(strip, resize(glyph, size), DIGIT_W * digit + DIGIT_W / 2, DIGIT_H / 2)
    return strip


def particle_textures():
    return {
        # A firework star: white to take the burst's tint, with a dark rim that the tint keeps dark.
        "particle_spark.png": svg_doc(64, 64, f'<path d="{shapes.star_path(32, 34, 27, 0.5)}" fill="#FFFFFF" '
                                      f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'),
        "particle_star.png": svg_doc(64, 64, f'<path d="{shapes.star_path(32, 34, 30, 0.48)}" fill="#FFFFFF" '
                                     'stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>'),
        "particle_piece.png": svg_doc(48, 48, '<path d="M 8 14 L 34 6 L 42 30 L 18 42 Z" fill="#FFFFFF" '
                                      'stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>'),
    }


def build(ctx):
    save_png(digit_strip(), os.path.join(ctx.out, "fonts", "num2.png"))
    for name, svg in sorted(particle_textures().items()):
        size = 64 if "piece" not in name else 48
        save_png(rasterise(svg, size, size), os.path.join(ctx.out, name))
