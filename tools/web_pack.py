#!/usr/bin/env python3
"""Makes the browser build's page folder from a built asset pack and the linked game.

The web pack carries the plain files only (no scrambled twins) and is split into a common package
and one per language, each an emscripten file package (NAME.data with its loader NAME.js) that
mounts under /pack: common (aInfo, default, the particles, the Latin text face), zh (zh and the
simplified Chinese face), zhT (zh, zhT and the traditional face), ja (ja and the Japanese face).
Text faces are subset to the characters the pack's texts use. The page, its icons (drawn from the
game's logo), the manifests and the offline worker (given this build's name and files) go beside.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

LATIN_FACE = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
CJK_FACES = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# Face numbers inside the CJK collection.
CJK_FACE_NUMBERS = {"SC": 2, "TC": 3, "JP": 0}
PACKS = {
    "zh": (["zh"], "SC"),
    "zhT": (["zh", "zhT"], "TC"),
    "ja": (["ja"], "JP"),
}
LANGUAGE_FOLDERS = {"zh", "zhT", "ja"}
TEXT_SUFFIXES = (".xml", ".plist", ".txt", ".json")
# Printable ASCII and Latin-1: digits, the year and the notices of every language's screens.
LATIN_TEXT = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0xA0, 0x100))
GAME_FILES = ("picture_match.js", "picture_match.wasm")
# The ad server's language tags; the site's own answer to the daily ad request holds no records.
AD_LANGUAGES = ("en", "zh", "zh-Hans", "ja")
AD_ANSWER = "[]\n"
AD_FOLDER = "ads"


def plain_files(root):
    """Relative paths of the pack's plain files (a scrambled twin ends in "x")."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith("x"):
                continue
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def texts_of(root, files):
    chars = set()
    for path in files:
        if path.endswith(TEXT_SUFFIXES):
            with open(os.path.join(root, path), encoding="utf-8", errors="ignore") as f:
                chars |= set(f.read())
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset_face(source, out, text, face_number=None):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    command = [sys.executable, "-m", "fontTools.subset", source, "--text=" + text,
               "--output-file=" + out, "--layout-features=*", "--name-IDs=*", "--notdef-outline"]
    if face_number is not None:
        command.append("--font-number=%d" % face_number)
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)


def stage(pack, files, folder):
    for path in files:
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(pack, path), target)


def package(packager, folder, out, name):
    subprocess.run([sys.executable, packager, os.path.join(out, name + ".data"),
                    "--preload", folder + "@/pack", "--js-output=" + os.path.join(out, name + ".js"),
                    "--no-node"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def draw_icons(pack, out):
    """The page's logo and the app icons: the sun of the brand logo on white."""
    logo = Image.open(os.path.join(pack, "default", "Box", "welcome.png")).convert("RGBA")
    logo.save(os.path.join(out, "logo.png"), optimize=True)
    width, height = logo.size
    # The sun stands in the logo's upper middle, above the name.
    side = int(height * 0.66)
    left = (width - side) // 2
    top = int(height * 0.06)
    sun = logo.crop((left, top, left + side, top + side))
    for size, name in ((512, "icon-512.png"), (192, "icon-192.png"), (48, "favicon.png")):
        icon = Image.new("RGBA", (size, size), (255, 255, 255, 255))
        inner = int(size * 0.84)
        icon.alpha_composite(sun.resize((inner, inner), Image.LANCZOS), ((size - inner) // 2, (size - inner) // 2))
        icon.convert("RGB").save(os.path.join(out, name), optimize=True)


def site_files(out):
    """Paths (with "/") of the site's files the offline worker serves."""
    for folder, _dirs, names in os.walk(out):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), out).replace(os.sep, "/")
            if path != "sw.js" and not path.startswith(AD_FOLDER + "/"):
                yield path


def is_language_pack(path):
    """A package of one language's files ("pack-zh.js", "pack-zhT.data", ...), and its parts."""
    return any(path.startswith("pack-%s." % name) or path.startswith("pack-%s-" % name) for name in PACKS)


def build_name(out, names):
    digest = hashlib.sha256()
    for name in sorted(names):
        digest.update(name.encode())
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pack", required=True, help="the built asset pack")
    parser.add_argument("--game", required=True, help="folder of picture_match.js and .wasm")
    parser.add_argument("--shell", required=True, help="the page's own files (app/web/shell)")
    parser.add_argument("--packager", required=True, help="emscripten's file_packager.py")
    parser.add_argument("--out", required=True, help="the page folder to make (replaced)")
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    if os.path.isdir(out):
        if os.listdir(out) and not os.path.exists(os.path.join(out, "index.html")):
            parser.error("%s is not empty and holds no page: not removing it" % out)
        shutil.rmtree(out)
    os.makedirs(out)
    staging = out + ".staging"
    shutil.rmtree(staging, ignore_errors=True)

    files = plain_files(args.pack)
    common = [p for p in files if p.split(os.sep)[0] not in LANGUAGE_FOLDERS]
    stage(args.pack, common, os.path.join(staging, "common"))
    subset_face(LATIN_FACE, os.path.join(staging, "common", "fonts", "web", "LiberationSans-Regular.ttf"),
                LATIN_TEXT + texts_of(args.pack, common))
    package(args.packager, os.path.join(staging, "common"), out, "pack-common")
    for name, (folders, face) in PACKS.items():
        own = [p for p in files if p.split(os.sep)[0] in folders]
        folder = os.path.join(staging, name)
        stage(args.pack, own, folder)
        subset_face(CJK_FACES, os.path.join(folder, "fonts", "web", "NotoSansCJK-%s.otf" % face),
                    LATIN_TEXT + texts_of(args.pack, common + own), CJK_FACE_NUMBERS[face])
        package(args.packager, folder, out, "pack-" + name)
    shutil.rmtree(staging)

    for name in GAME_FILES:
        shutil.copyfile(os.path.join(args.game, name), os.path.join(out, name))
    for name in os.listdir(args.shell):
        if name != "sw.js":
            shutil.copyfile(os.path.join(args.shell, name), os.path.join(out, name))
    draw_icons(args.pack, out)
    for language in AD_LANGUAGES:
        folder = os.path.join(out, AD_FOLDER, language, "api")
        os.makedirs(folder)
        with open(os.path.join(folder, "checkad.php"), "w", encoding="utf-8") as f:
            f.write(AD_ANSWER)

    # The worker's list: every file of the site but the worker itself and the ad-settings answers
    # (asked for afresh each day). Stored at install: all of them but the language packs, which are
    # kept when first fetched.
    files = sorted(site_files(out))
    precache = [n for n in files if not is_language_pack(n)]
    with open(os.path.join(args.shell, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@BUILD@", build_name(out, files))
    worker = worker.replace("@FILES@", json.dumps(files))
    worker = worker.replace("@PRECACHE@", json.dumps(precache))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    for name in sorted(n for n in os.listdir(out) if os.path.isfile(os.path.join(out, n))):
        print("web_pack: %-28s %8.2f MB" % (name, os.path.getsize(os.path.join(out, name)) / 1e6))


if __name__ == "__main__":
    main()
