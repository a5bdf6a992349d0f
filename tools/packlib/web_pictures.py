"""Smaller pictures for the browser build: a palette by pngquant, then lossless WebP by cwebp.

The art is flat colour with soft edges, which a palette of 256 colours with dithering keeps within
a few units of the original on nearly every pixel; lossless WebP then stores that palette picture
in about a quarter less than PNG does. The file keeps its name (sheets, manifests and values name
the pictures), and SDL2_image tells the format by the file's first bytes. A picture pngquant cannot
bring to QUALITY keeps its colours; whichever of PNG and WebP is smaller is kept. Fully transparent
pixels are black, as in the pack (a texture drawn with linear filtering mixes them into its edges).
Both tools give the same bytes for the same picture, so the web pack stays deterministic.
"""
import os
import shutil
import subprocess
import tempfile

from PIL import Image

QUALITY = "85-100"
# pngquant's exit codes for "the result would be larger" and "below the minimum quality".
KEPT_CODES = (98, 99)


def quantise(source, target):
    """Writes source (a PNG) to target with a palette when that pays; True if it did."""
    result = subprocess.run(["pngquant", "--speed", "1", "--strip", "--quality", QUALITY, "--skip-if-larger",
                             "--force", "--output", target, "--", source],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    if result.returncode == 0:
        return True
    if result.returncode not in KEPT_CODES:
        raise RuntimeError("pngquant failed on %s: %s" % (source, result.stderr.decode(errors="replace").strip()))
    shutil.copyfile(source, target)
    return False


def black_under_transparency(path):
    """Rewrites a palette PNG whose fully transparent entries are not black, with black ones."""
    with Image.open(path) as image:
        if image.mode != "P" or "transparency" not in image.info:
            return
        palette = image.getpalette()
        alphas = image.info["transparency"]
        if isinstance(alphas, int):
            alphas = bytes(255 if n != alphas else 0 for n in range(len(palette) // 3))
        changed = False
        for index, alpha in enumerate(alphas):
            if alpha == 0 and any(palette[3 * index:3 * index + 3]):
                palette[3 * index:3 * index + 3] = [0, 0, 0]
                changed = True
        if not changed:
            return
        image.putpalette(palette)
        image.save(path, optimize=True, transparency=alphas)


def lossless_webp(source, target):
    """source as lossless WebP, the colours of transparent pixels kept as they are."""
    subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", source, "-o", target], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compress(source, target):
    """Writes the picture source (a PNG) to target as the smaller of a palette PNG and its WebP."""
    quantise(source, target)
    black_under_transparency(target)
    with tempfile.TemporaryDirectory() as work:
        webp = os.path.join(work, "picture.webp")
        lossless_webp(target, webp)
        if os.path.getsize(webp) < os.path.getsize(target):
            shutil.copyfile(webp, target)

