"""Shared constants and small helpers of the asset builder."""
import io
import os
import subprocess

from PIL import Image

# Palette of the artistic direction (sRGB).
SKY = "#8FD3F4"
GRASS = "#7CC66A"
SUN = "#FFD35C"
WARM_WHITE = "#FFF8EC"
OUTLINE = "#3B3355"
RED = "#F2665E"
ORANGE = "#FF9F43"
PURPLE = "#9B7EDE"
PANDA_BLACK = "#2E2A3A"
WHITE = "#FFFFFF"
GREY = "#B9B4C7"
GOLD = "#FFC83D"
PINK = "#FFB3C1"
GREEN_DARK = "#4FA34A"

LANGUAGES = ("default", "zh", "zhT", "ja")

DESIGN_W, DESIGN_H = 800, 480


class Context:
    """Settings of one pack build, handed to every art module."""

    def __init__(self, out_dir, assets_dir, density):
        self.out = out_dir
        self.assets = assets_dir
        self.art = os.path.join(assets_dir, "art")
        self.density = density

    def px(self, design_units):
        """Texture pixels for a length in design units."""
        return int(round(design_units * self.density))

    def path(self, lang, name):
        full = os.path.join(self.out, lang, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full


def hex_rgb(colour, alpha=255):
    colour = colour.lstrip("#")
    return (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16), alpha)


def save_png(image, path):
    """Writes a PNG without timestamps or other varying chunks."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if image.mode not in ("RGBA", "RGB"):
        image = image.convert("RGBA")
    image.save(path, format="PNG", optimize=False, compress_level=9)


def save_jpg(image, path):
    """Writes a JPEG without chroma subsampling: the outlines' colour edges stay sharp."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.convert("RGB").save(path, format="JPEG", quality=95, subsampling=0, optimize=False)


def rasterise(svg_text, width, height):
    """Renders SVG text to an RGBA image of the given pixel size with rsvg-convert."""
    result = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=svg_text.encode("utf-8"),
        stdout=subprocess.PIPE,
        check=True,
    )
    image = Image.open(io.BytesIO(result.stdout))
    image.load()
    return image.convert("RGBA")


def svg_doc(width, height, body):
    """Wraps SVG body text in a document with a viewBox of width x height units."""
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        f'viewBox="0 0 {width} {height}" width="{width}" height="{height}">{body}</svg>'
    )


def read_art(ctx, name):
    with open(os.path.join(ctx.art, name), encoding="utf-8") as handle:
        return handle.read()


def art_picture(ctx, name, width, height):
    """An SVG picture of assets/art rasterised to width x height design units."""
    return rasterise(read_art(ctx, name), ctx.px(width), ctx.px(height))


def resize(image, size):
    """Resizes with premultiplied alpha so that edges keep no dark fringe."""
    premultiplied = image.convert("RGBa")
    return premultiplied.resize(size, Image.LANCZOS).convert("RGBA")


def trim(image):
    box = image.getbbox()
    return image.crop(box) if box else image
