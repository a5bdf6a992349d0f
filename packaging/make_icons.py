"""The game's icon, drawn from its own art: the waving panda of the start screen on a sky tile.

Writes the scalable SVG and PNGs at the hicolor sizes:
  make_icons.py --tools TOOLS_DIR --out ICONS_DIR --name APP_ID
gives ICONS_DIR/hicolor/scalable/apps/APP_ID.svg and ICONS_DIR/hicolor/NxN/apps/APP_ID.png.
"""
import argparse
import os
import subprocess
import sys

SIZES = (48, 64, 128, 256, 512)


def icon_svg(panda, art_start, common):
    tile = (
        f'<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="52"/></clipPath>'
        f'<g clip-path="url(#tile)">'
        f'<rect x="0" y="0" width="256" height="256" fill="{common.SKY}"/>'
        f'<ellipse cx="128" cy="262" rx="190" ry="70" fill="{common.GRASS}"/>'
        f'<circle cx="206" cy="50" r="22" fill="{common.SUN}"/>'
        f'<g transform="translate(36 18) scale(0.98)">{panda.body(art_start.wave_pose(2))}</g>'
        f'</g>'
        f'<rect x="8" y="8" width="240" height="240" rx="52" fill="none" stroke="{common.OUTLINE}" stroke-width="8"/>'
    )
    return common.svg_doc(256, 256, tile)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tools", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--name", required=True)
    args = parser.parse_args()
    sys.path.insert(0, args.tools)
    from packlib import art_start, common, panda  # noqa: E402

    svg = icon_svg(panda, art_start, common)
    scalable = os.path.join(args.out, "hicolor", "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    svg_path = os.path.join(scalable, args.name + ".svg")
    with open(svg_path, "w", encoding="utf-8") as out:
        out.write(svg)
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o",
             os.path.join(folder, args.name + ".png"), svg_path],
            check=True,
        )


if __name__ == "__main__":
    main()
