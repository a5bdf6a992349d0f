"""Sprite sheets: a deterministic shelf packer and the property-list writer."""
import os

from PIL import Image

from .common import save_png

PADDING = 2


def _shelf_pack(sizes, width):
    """Places (name, w, h) boxes on shelves of the given width; returns positions and height."""
    places = {}
    y = PADDING
    x = PADDING
    shelf_h = 0
    for name, w, h in sizes:
        if x + w + PADDING > width:
            x = PADDING
            y += shelf_h + PADDING
            shelf_h = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return places, y + shelf_h + PADDING


def pack(frames):
    """Packs named images; returns (texture, {name: (x, y, w, h)})."""
    sizes = sorted(
        ((name, im.width, im.height) for name, im in frames.items()),
        key=lambda item: (-item[2], -item[1], item[0]),
    )
    widest = max(w for _, w, _ in sizes) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    best = None
    width = widest
    candidates = sorted({widest} | {c for c in (256, 512, 768, 1024, 1536, 2048) if c >= widest})
    for width in candidates:
        places, height = _shelf_pack(sizes, width)
        if height > 4096:
            continue
        aspect = max(width, height) / min(width, height)
        score = (max(width, height) > 2048, width * height * (1 + 0.25 * max(0.0, aspect - 2)), abs(width - height))
        if best is None or score < best[0]:
            best = (score, width, height, places)
    if best is None:
        raise RuntimeError("sheet too large: %d px area" % area)
    _, width, height, places = best
    width = (width + 3) // 4 * 4
    height = (height + 3) // 4 * 4
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name in sorted(frames):
        x, y = places[name]
        image = frames[name]
        texture.paste(image, (x, y))
        rects[name] = (x, y, image.width, image.height)
    return texture, rects


def plist_text(rects, texture_name, width, height):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0">',
        "<dict>",
        "  <key>frames</key>",
        "  <dict>",
    ]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines += [
            f"    <key>{name}</key>",
            "    <dict>",
            f"      <key>x</key><integer>{x}</integer>",
            f"      <key>y</key><integer>{y}</integer>",
            f"      <key>w</key><integer>{w}</integer>",
            f"      <key>h</key><integer>{h}</integer>",
            "      <key>rotated</key><false/>",
            "      <key>offsetX</key><real>0</real>",
            "      <key>offsetY</key><real>0</real>",
            f"      <key>sourceW</key><integer>{w}</integer>",
            f"      <key>sourceH</key><integer>{h}</integer>",
            "    </dict>",
        ]
    lines += [
        "  </dict>",
        "  <key>metadata</key>",
        "  <dict>",
        f"    <key>texture</key><string>{texture_name}</string>",
        f"    <key>width</key><integer>{width}</integer>",
        f"    <key>height</key><integer>{height}</integer>",
        "  </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def write_sheet(plist_path, frames):
    """Writes NAME.plist and NAME.png for the frames (a dict of frame name to image)."""
    texture, rects = pack(frames)
    stem = plist_path[: -len(".plist")]
    save_png(texture, stem + ".png")
    text = plist_text(rects, os.path.basename(stem) + ".png", texture.width, texture.height)
    with open(plist_path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)
