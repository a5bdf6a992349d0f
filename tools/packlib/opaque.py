"""The list of the pack's pictures in which every pixel is fully opaque (drawn without blending)."""
import os

from PIL import Image

MANIFEST = "opaque.txt"
SUFFIXES = (".png", ".jpg")


def is_opaque(path):
    with Image.open(path) as image:
        if "A" not in image.getbands() and "transparency" not in image.info:
            return True
        return image.convert("RGBA").getchannel("A").getextrema()[0] == 255


def write_manifest(pack_dir):
    """Writes MANIFEST at the pack's root; returns how many pictures it lists."""
    names = []
    for root, dirs, files in os.walk(pack_dir):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SUFFIXES) and is_opaque(os.path.join(root, name)):
                names.append(os.path.relpath(os.path.join(root, name), pack_dir).replace(os.sep, "/"))
    with open(os.path.join(pack_dir, MANIFEST), "w", encoding="utf-8") as handle:
        handle.write("".join(name + "\n" for name in names))
    return len(names)
