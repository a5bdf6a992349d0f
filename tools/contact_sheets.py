#!/usr/bin/env python3
"""Draws one contact sheet per language of a built pack: every picture and sheet frame, labelled.

Usage: contact_sheets.py --pack PACKDIR --out DIR
A language's sheet shows what the game would load in that language (zhT falls back to zh, then default).
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

LANGUAGES = ("default", "zh", "zhT", "ja")
FALLBACK = {"default": ["default"], "zh": ["zh", "default"], "zhT": ["zhT", "zh", "default"], "ja": ["ja", "default"]}
CELL = 176
LABEL = 30
COLUMNS = 12
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def sheet_frames(plist_path):
    root = ET.parse(plist_path).getroot().find("dict")
    children = list(root)
    frames = children[children.index(next(c for c in children if c.text == "frames")) + 1]
    items = list(frames)
    result = []
    for key, entry in zip(items[0::2], items[1::2]):
        values = list(entry)
        fields = {k.text: v.text for k, v in zip(values[0::2], values[1::2])}
        result.append((key.text, int(fields["x"]), int(fields["y"]), int(fields["w"]), int(fields["h"])))
    return result


def logical_names(pack):
    names = set()
    for lang in LANGUAGES:
        base = os.path.join(pack, lang)
        for root, _, files in os.walk(base):
            for name in files:
                if name.endswith((".png", ".jpg", ".plist")):
                    names.add(os.path.relpath(os.path.join(root, name), base))
    return sorted(names)


def resolve(pack, lang, name):
    for folder in FALLBACK[lang]:
        path = os.path.join(pack, folder, name)
        if os.path.exists(path):
            return path
    return None


def pictures(pack, lang):
    """(label, image) of every picture the language shows, in name order."""
    out = []
    names = logical_names(pack)
    sheets = {n[: -len(".plist")] + ".png" for n in names if n.endswith(".plist")}
    for name in names:
        if name in sheets:
            continue
        path = resolve(pack, lang, name)
        if name.endswith(".plist"):
            texture = Image.open(path[: -len(".plist")] + ".png").convert("RGBA")
            for key, x, y, w, h in sorted(sheet_frames(path), key=lambda f: _natural(f[0])):
                out.append(("%s/%s" % (name, key), texture.crop((x, y, x + w, y + h))))
        else:
            out.append((name, Image.open(path).convert("RGBA")))
    for name in sorted(os.listdir(pack)):
        if name.endswith(".png"):
            out.append((name, Image.open(os.path.join(pack, name)).convert("RGBA")))
    fonts = os.path.join(pack, "fonts")
    if os.path.isdir(fonts):
        for name in sorted(os.listdir(fonts)):
            if name.endswith(".png"):
                out.append(("fonts/" + name, Image.open(os.path.join(fonts, name)).convert("RGBA")))
    return out


def _natural(text):
    import re

    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", text)]


def checker(size):
    tile = Image.new("RGBA", size, (236, 236, 242, 255))
    draw = ImageDraw.Draw(tile)
    for y in range(0, size[1], 16):
        for x in range((y // 16 % 2) * 16, size[0], 32):
            draw.rectangle((x, y, x + 15, y + 15), fill=(222, 222, 232, 255))
    return tile


def contact_sheet(items, title):
    rows = (len(items) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * CELL, rows * (CELL + LABEL) + 40), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 11)
    draw.text((8, 8), title, font=ImageFont.truetype(FONT, 20), fill=(40, 40, 60, 255))
    back = checker((CELL - 8, CELL - 8))
    for index, (label, image) in enumerate(items):
        x = (index % COLUMNS) * CELL
        y = 40 + (index // COLUMNS) * (CELL + LABEL)
        sheet.paste(back, (x + 4, y + 4))
        thumb = image.copy()
        thumb.thumbnail((CELL - 12, CELL - 12), Image.LANCZOS)
        sheet.alpha_composite(thumb, (x + (CELL - thumb.width) // 2, y + (CELL - thumb.height) // 2))
        caption = label if len(label) <= 30 else "…" + label[-29:]
        draw.text((x + 4, y + CELL), caption, font=font, fill=(40, 40, 60, 255))
        draw.text((x + 4, y + CELL + 13), "%d x %d" % image.size, font=font, fill=(120, 120, 140, 255))
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for lang in LANGUAGES:
        items = pictures(args.pack, lang)
        path = os.path.join(args.out, "contact_%s.png" % lang)
        contact_sheet(items, "%s: %d pictures" % (lang, len(items))).convert("RGB").save(path)
        print("contact_sheets: %s (%d pictures)" % (path, len(items)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
