"""Sprite sheets: trimmed frames, a deterministic skyline packer and the property-list writer."""
import os

from PIL import Image

from .common import save_png

PADDING = 2
# Transparent pixels kept around a trimmed frame's content: a bilinear sample reaches one texel
# beyond its point, so every screen pixel the content touched is still inside the drawn quad.
TRIM_MARGIN = 1


def _skyline_pack(sizes, width):
    """Places (name, w, h) boxes, each where its top ends lowest (then leftmost) on the skyline of
    those placed before; returns positions and height."""
    skyline = [(PADDING, PADDING, width - PADDING)]  # segments (x, y, w), left to right
    places = {}
    for name, w, h in sizes:
        need = w + PADDING
        best = None
        for i, (x, _, _) in enumerate(skyline):
            if x + need > width:
                break
            top, reach, j = 0, 0, i
            while reach < need:
                top = max(top, skyline[j][1])
                reach += skyline[j][2]
                j += 1
            if best is None or (top + h, x) < (best[0] + h, best[1]):
                best = (top, x, i)
        if best is None:
            return None, 0
        top, x, i = best
        places[name] = (x, top)
        # The new segment covers [x, x + need); what it leaves of the segments under it stays.
        rest = []
        for sx, sy, sw in skyline:
            if sx + sw <= x or sx >= x + need:
                rest.append((sx, sy, sw))
            else:
                if sx < x:
                    rest.append((sx, sy, x - sx))
                if sx + sw > x + need:
                    rest.append((x + need, sy, sx + sw - x - need))
        rest.append((x, top + h + PADDING, need))
        rest.sort()
        merged = []
        for segment in rest:
            if merged and merged[-1][1] == segment[1]:
                mx, my, mw = merged[-1]
                merged[-1] = (mx, my, mw + segment[2])
            else:
                merged.append(segment)
        skyline = merged
    return places, max(y for _, y, _ in skyline)


def trim(image):
    """The image cut to its visible pixels plus the margin; returns (picture, left, top)."""
    box = image.getchannel("A").getbbox()
    if box is None:
        return image.crop((0, 0, 1, 1)), 0, 0
    left, right = _even_cut(box[0] - TRIM_MARGIN, box[2] + TRIM_MARGIN, image.width)
    top, bottom = _even_cut(box[1] - TRIM_MARGIN, box[3] + TRIM_MARGIN, image.height)
    return image.crop((left, top, right, bottom)), left, top


def _even_cut(start, end, size):
    """The span [start, end) inside [0, size), one texel wider where needed so that its length
    has the parity of size: the trimmed centre then sits a whole number of pixels from the
    original's, and a frame drawn at a whole-pixel place keeps its texels on the pixel grid."""
    start, end = max(0, start), min(size, end)
    if (end - start) % 2 != size % 2:
        if end < size:
            end += 1
        else:
            start -= 1
    return start, end


def pack(frames):
    """Packs named images, each trimmed; returns (texture, {name: (x, y, w, h,
    offsetX, offsetY, sourceW, sourceH)}), the offset being the trimmed centre's from the
    original's, y upwards."""
    originals = {name: im.convert("RGBA") for name, im in frames.items()}
    cut = {}
    for name, image in originals.items():
        picture, left, top = trim(image)
        offset_x = left + picture.width / 2 - image.width / 2
        offset_y = image.height / 2 - (top + picture.height / 2)
        cut[name] = (picture, offset_x, offset_y, image.width, image.height)
    frames = {name: entry[0] for name, entry in cut.items()}
    sizes = sorted(
        ((name, im.width, im.height) for name, im in frames.items()),
        key=lambda item: (-item[2], -item[1], item[0]),
    )
    widest = max(w for _, w, _ in sizes) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    best = None
    width = widest
    candidates = sorted({widest} | set(range((widest + 31) // 32 * 32, 2049, 32)))
    for width in candidates:
        places, height = _skyline_pack(sizes, width)
        if places is None or height > 4096:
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
        _, offset_x, offset_y, source_w, source_h = cut[name]
        rects[name] = (x, y, image.width, image.height, offset_x, offset_y, source_w, source_h)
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
        x, y, w, h, offset_x, offset_y, source_w, source_h = rects[name]
        lines += [
            f"    <key>{name}</key>",
            "    <dict>",
            f"      <key>x</key><integer>{x}</integer>",
            f"      <key>y</key><integer>{y}</integer>",
            f"      <key>w</key><integer>{w}</integer>",
            f"      <key>h</key><integer>{h}</integer>",
            "      <key>rotated</key><false/>",
            f"      <key>offsetX</key><real>{offset_x:g}</real>",
            f"      <key>offsetY</key><real>{offset_y:g}</real>",
            f"      <key>sourceW</key><integer>{source_w}</integer>",
            f"      <key>sourceH</key><integer>{source_h}</integer>",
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
