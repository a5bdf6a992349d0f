#!/usr/bin/env python3
"""Builds the game's asset pack from assets/ into one folder.

Usage: build_pack.py --out PACKDIR [--key 90] [--density 1.6] [--assets DIR]
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from packlib import art_box, art_end, art_game, art_level, art_misc, art_start  # noqa: E402
from packlib import levels as level_art  # noqa: E402
from packlib.check import missing_names  # noqa: E402
from packlib.common import LANGUAGES, Context  # noqa: E402
from packlib.opaque import write_manifest  # noqa: E402
from packlib.scramble import write_twins  # noqa: E402


def copy_tree(source, target, suffixes=None):
    if not os.path.isdir(source):
        print("build_pack: no folder %s, skipped" % os.path.relpath(source, HERE))
        return 0
    count = 0
    for root, dirs, files in os.walk(source):
        dirs.sort()
        for name in sorted(files):
            if suffixes and not name.endswith(suffixes):
                continue
            src = os.path.join(root, name)
            dst = os.path.join(target, os.path.relpath(src, source))
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
            count += 1
    return count


def fill_placeholders(folder, values):
    """Replaces build settings (such as @GAME_AD_HOST@) in the copied data files."""
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            filled = text
            for key, value in values.items():
                filled = filled.replace(key, value)
            if filled != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(filled)


def folder_size(path):
    total = 0
    for root, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(root, name)) for name in files)
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    parser.add_argument("--key", type=int, default=90)
    parser.add_argument("--density", type=float, default=1.6)
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(HERE), "assets"))
    parser.add_argument("--ad-host", default="http://127.0.0.1:8089/#language#",
                        help='ad server base written into the value "box.host"')
    args = parser.parse_args()
    if not 0 <= args.key <= 255:
        parser.error("--key must be a byte (0 to 255)")

    out = os.path.abspath(args.out)
    if os.path.isdir(out) and os.listdir(out):
        if not any(os.path.exists(os.path.join(out, marker)) for marker in ("aInfo", "default")):
            parser.error("%s is not empty and holds no pack: not removing it" % out)
        shutil.rmtree(out)
    os.makedirs(out)
    ctx = Context(out, os.path.abspath(args.assets), args.density)

    level_art.build(ctx, level_art.read_levels(os.path.join(ctx.assets, "levels.tsv")))
    for module in (art_box, art_start, art_level, art_game, art_end, art_misc):
        module.build(ctx)

    data = os.path.join(ctx.assets, "data")
    copy_tree(os.path.join(data, "aInfo"), os.path.join(out, "aInfo"))
    fill_placeholders(os.path.join(out, "aInfo"), {"@GAME_AD_HOST@": args.ad_host})
    # Particle descriptions and any textures of their own; notes beside them stay out of the pack.
    copy_tree(os.path.join(data, "particles"), out, (".plist", ".png"))

    sounds = os.path.join(HERE, "sounds", "build_sounds.py")
    if os.path.isfile(sounds):
        subprocess.run([sys.executable, sounds, "--out", out], check=True)
    else:
        print("build_pack: no sound builder yet, pack has no sounds")

    for problem in missing_names(out):
        print("build_pack: warning: " + problem)

    print("build_pack: %d opaque pictures listed" % write_manifest(out))
    twins = write_twins(out, args.key)
    print("build_pack: %d files scrambled with key %d" % (twins, args.key))
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if os.path.isdir(path):
            label = "language" if name in LANGUAGES else "folder"
            print("build_pack: %-8s %-8s %8.2f MB" % (label, name, folder_size(path) / 1e6))
    print("build_pack: pack total         %8.2f MB" % (folder_size(out) / 1e6))


if __name__ == "__main__":
    main()
