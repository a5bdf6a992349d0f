"""The digit strip of the time counter and the particle textures."""
import os

from PIL import Image

from . import shapes, text
from .common import rasterise, save_png, svg_doc

DIGIT_W, DIGIT_H = 96, 128  # texture pixels of one character cell of fonts/num2.png


def digit_strip():
    strip = Image.new("RGBA", (DIGIT_W * 10, DIGIT_H), (0, 0, 0, 0))
    for digit in range(10):
        glyph = text.render(str(digit), "default", 150, max_width=DIGIT_W - 4)
        if glyph.height > DIGIT_H - 4:
            ratio = (DIGIT_H - 4) / glyph.height
            glyph = glyph.resize((int(glyph.width * ratio), DIGIT_H - 4), Image.LANCZOS)
        text.centred(strip, glyph, DIGIT_W * digit + DIGIT_W / 2, DIGIT_H / 2)
    return strip


def particle_textures():
    return {
        "particle_dot.png": svg_doc(
            64,
            64,
            '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="32" cy="32" r="32" fill="url(#g)"/>',
        ),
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
