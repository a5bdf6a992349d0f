#!/usr/bin/env python3
"""Makes the browser build's page folder from a built asset pack and the linked game.

The web pack carries the plain files only (no scrambled twins), its PNG pictures quantised
(packlib/quantise.py). Each part is an emscripten file package (NAME.data with its loader NAME.js)
that mounts under /pack. The files every language shares come in stages (STAGES): what the logo
needs, then the welcome screen, then the start and level-selection screens, then the rest; the
page loads the first before the game starts and the others one after another while the first
screens play. Each language has one package: zh (zh and the simplified Chinese face), zhT (zh, zhT
and the traditional face), ja (ja and the Japanese face). Text faces are subset to the characters
the pack's texts use. The page (given the stages and the files' sizes), its icons (drawn from the
game's logo), the manifests and the offline worker (given this build's name and files) go beside.
"""
import argparse
import concurrent.futures
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image

from packlib.web_pictures import compress, quantise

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
# The shared files in the order a first visit needs them: (package, manifests whose files it
# holds, other files it holds (a folder ends in "/"; "*" stands for any part of a name), manifests
# whose screens may start once it is here). Files go to the first stage that names them; the last
# stage takes all that is left, and a screen whose manifest no stage names waits for every stage.
# The start screen loads the level selection's and the play screen's manifests when it registers,
# so their files come with it; the play screen's levels (pictures, spoken instructions, the
# countdown, the bursts) come next, then the fail and finish screens.
STAGES = (
    ("pack-logo", ["DefaultLoad.xml", "Box/Load.xml"],
     ["aInfo/", "fonts/", "opaque.txt", "default/Box/welcome.png"], ["Box/Load.xml"]),
    ("pack-welcome", ["Box/WelcomeLoad.xml"], ["default/loading.png"], ["Box/WelcomeLoad.xml"]),
    ("pack-start", ["Sounds.xml", "StartScene/Load.xml", "LevelScene/Load.xml", "GameScene/Load.xml"],
     ["default/Sounds/bgm_start.ogg"], ["StartScene/Load.xml", "LevelScene/Load.xml"]),
    ("pack-play", [], ["default/Object/", "default/Sounds/", "*.plist", "particle_*.png"], ["GameScene/Load.xml"]),
    ("pack-rest", [], [], []),
)
# A language's package comes with the first stage, but for its files whose default-language twins
# come in this stage or later: those are a package of their own ("pack-LANGUAGE-play"), fetched
# with this stage.
LANGUAGE_LATE_STAGE = "pack-play"
# Where a manifest's entries live in the pack: effects are OGG files, sheets have a PNG texture.
SOUND_SUFFIX = ".ogg"
SHEET_SUFFIX = ".plist"
SHEET_TEXTURE_SUFFIX = ".png"
DEFAULT_FOLDER = "default"
# Pictures compressed at once (the machines building this share their cores).
PICTURE_JOBS = min(6, len(os.sched_getaffinity(0)))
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
    """Copies files into folder, the PNG pictures compressed (a few at once: the tools run one
    process each). Returns (bytes before, bytes after)."""
    pictures = []
    os.makedirs(folder, exist_ok=True)
    for path in files:
        source = os.path.join(pack, path)
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if path.endswith(".png"):
            pictures.append((source, target))
        else:
            shutil.copyfile(source, target)
    with concurrent.futures.ThreadPoolExecutor(max_workers=PICTURE_JOBS) as pool:
        for done in [pool.submit(compress, source, target) for source, target in pictures]:
            done.result()
    before = sum(os.path.getsize(os.path.join(pack, path)) for path in files)
    after = sum(os.path.getsize(os.path.join(folder, path)) for path in files)
    return before, after


def manifest_files(pack, manifest):
    """The default-language files a manifest (aInfo/NAME) names, those the pack has."""
    root = ElementTree.parse(os.path.join(pack, "aInfo", manifest)).getroot()
    names = []
    for sound in root.iter():
        if sound.tag in ("Effect", "Sound", "Audio") and sound.text:
            names.append(sound.text.strip() + SOUND_SUFFIX)
    for image in root.iter("Image"):
        if not image.text:
            continue
        name = image.text.strip()
        names.append(name)
        if name.endswith(SHEET_SUFFIX):
            names.append(name[:-len(SHEET_SUFFIX)] + SHEET_TEXTURE_SUFFIX)
    found = []
    for name in names:
        path = os.path.join(DEFAULT_FOLDER, name)
        if os.path.isfile(os.path.join(pack, path)):
            found.append(path)
    return found


def named(path, name):
    """Whether a stage's entry (a file, a folder ending in "/", "*" for part of a name) takes path."""
    path = path.replace(os.sep, "/")
    if name.endswith("/"):
        return path.startswith(name)
    return path.count("/") == name.count("/") and fnmatch.fnmatchcase(path, name)


def split_stages(pack, files):
    """The shared files of each stage, in STAGES' order; each file in the first stage naming it."""
    left = set(files)
    split = []
    for index, (_, manifests, others, _) in enumerate(STAGES):
        if index == len(STAGES) - 1:
            split.append(sorted(left))
            break
        wanted = set()
        for manifest in manifests:
            wanted.update(manifest_files(pack, manifest))
        for other in others:
            wanted.update(p for p in left if named(p, other))
        own = sorted(left & wanted)
        left -= wanted
        split.append(own)
    return split


def default_twin(path):
    """The default language's file a language's file stands in for (zh/X for default/X)."""
    return os.path.join(DEFAULT_FOLDER, path.split(os.sep, 1)[1])


def late_part(language):
    return "pack-%s-%s" % (language, LANGUAGE_LATE_STAGE[len("pack-"):])


def gzipped_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=6, mtime=0))


def write_page(shell, out):
    """page.js with the stages and the sizes of the files it fetches (for its progress ring)."""
    names = sorted(n for n in os.listdir(out) if os.path.isfile(os.path.join(out, n)) and
                   (n in GAME_FILES or n.startswith("pack-")))
    sizes = {n: [os.path.getsize(os.path.join(out, n)), gzipped_size(os.path.join(out, n))] for n in names}
    stages = [{"pack": name, "screens": screens} for name, _, _, screens in STAGES]
    for stage_entry in stages:
        if stage_entry["pack"] == LANGUAGE_LATE_STAGE:
            stage_entry["languages"] = {language: late_part(language) for language in sorted(PACKS)}
    site = {"stages": stages, "sizes": sizes}
    with open(os.path.join(shell, "page.js"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(out, "page.js"), "w", encoding="utf-8") as f:
        f.write(page.replace("@SITE@", json.dumps(site, sort_keys=True)))


def package(packager, folder, out, name):
    subprocess.run([sys.executable, packager, os.path.join(out, name + ".data"),
                    "--preload", folder + "@/pack", "--js-output=" + os.path.join(out, name + ".js"),
                    "--no-node"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def save_quantised(image, path):
    """The page's own pictures: a palette PNG, which every browser shows."""
    full = path + ".full.png"
    image.save(full, optimize=True)
    quantise(full, path)
    os.remove(full)


def draw_icons(pack, out):
    """The page's logo and the app icons: the sun of the brand logo on white."""
    logo = Image.open(os.path.join(pack, "default", "Box", "welcome.png")).convert("RGBA")
    save_quantised(logo, os.path.join(out, "logo.png"))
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
        save_quantised(icon.convert("RGB"), os.path.join(out, name))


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
    before = after = 0
    shared = split_stages(args.pack, common)
    stage_of = {path: index for index, own in enumerate(shared) for path in own}
    late_from = [name for name, _, _, _ in STAGES].index(LANGUAGE_LATE_STAGE)
    for index, ((name, _, _, _), own) in enumerate(zip(STAGES, shared)):
        folder = os.path.join(staging, name)
        sizes = stage(args.pack, own, folder)
        before, after = before + sizes[0], after + sizes[1]
        if index == 0:
            subset_face(LATIN_FACE, os.path.join(folder, "fonts", "web", "LiberationSans-Regular.ttf"),
                        LATIN_TEXT + texts_of(args.pack, common))
        package(args.packager, folder, out, name)
    for name, (folders, face) in PACKS.items():
        own = [p for p in files if p.split(os.sep)[0] in folders]
        late = [p for p in own if stage_of.get(default_twin(p), 0) >= late_from]
        early = [p for p in own if p not in late]
        folder = os.path.join(staging, name)
        sizes = stage(args.pack, early, folder)
        before, after = before + sizes[0], after + sizes[1]
        subset_face(CJK_FACES, os.path.join(folder, "fonts", "web", "NotoSansCJK-%s.otf" % face),
                    LATIN_TEXT + texts_of(args.pack, common + own), CJK_FACE_NUMBERS[face])
        package(args.packager, folder, out, "pack-" + name)
        folder = os.path.join(staging, late_part(name))
        sizes = stage(args.pack, late, folder)
        before, after = before + sizes[0], after + sizes[1]
        package(args.packager, folder, out, late_part(name))
    shutil.rmtree(staging)
    print("web_pack: pack files %.2f MB, %.2f MB with the pictures quantised" % (before / 1e6, after / 1e6))

    for name in GAME_FILES:
        shutil.copyfile(os.path.join(args.game, name), os.path.join(out, name))
    for name in os.listdir(args.shell):
        if name not in ("sw.js", "page.js"):
            shutil.copyfile(os.path.join(args.shell, name), os.path.join(out, name))
    write_page(args.shell, out)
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
