"""What a browser test needs to know about a screenshot of the page, as JSON on stdout.

    shot_check.py compare SHOT REFERENCE
        the reduced screenshot against a play-through reference
    shot_check.py compare-shots SHOT OTHER
        two screenshots (of any sizes) against each other, both reduced
    shot_check.py colour SHOT X Y RADIUS
        the mean colour of a square around a point in design units (800 x 480, origin bottom left)
    shot_check.py stars SETTINGS
        the stars each level has in a stored settings file (SQLite)
    shot_check.py places PACK
        the places the touch test taps, from the pack's values: the buttons, and level 1's right
        and a wrong item of a launch without a seed (the C library's lrand48 state starts at 0)
"""

import json
import sqlite3
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e" / "playthrough"))
import imgcompare  # noqa: E402
import playthrough  # noqa: E402

DESIGN = (800, 480)


def compare(shot, reference):
    with imgcompare.Image.open(reference) as stored:
        expected = stored.convert("RGB")
    result = imgcompare.difference(expected, imgcompare.reduce(shot))
    return {"mean": result.mean, "changed": result.changed_share, "blob": result.blob_share,
            "matches": result.matches(), "text": str(result)}


def compare_shots(shot, other):
    result = imgcompare.difference(imgcompare.reduce(other), imgcompare.reduce(shot))
    return {"mean": result.mean, "changed": result.changed_share, "blob": result.blob_share,
            "matches": result.matches(), "text": str(result)}


def colour(shot, x, y, radius):
    with imgcompare.Image.open(shot) as picture:
        picture = picture.convert("RGB")
        sx, sy = picture.width / DESIGN[0], picture.height / DESIGN[1]
        cx, cy = float(x) * sx, (DESIGN[1] - float(y)) * sy
        r = float(radius) * sx
        patch = picture.crop((int(cx - r), int(cy - r), int(cx + r), int(cy + r)))
        pixels = list(patch.getdata())
    return [sum(p[i] for p in pixels) / len(pixels) for i in range(3)]


def stars(settings):
    with sqlite3.connect(f"file:{settings}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT key, value FROM settings WHERE key LIKE '\\_level\\_%\\_status\\_' ESCAPE '\\'")
        return {key.split("_")[2]: value for key, value in rows}


def places(pack):
    values = playthrough.read_values(Path(pack) / "aInfo")
    walk = playthrough.Playthrough(values, 0)
    walk.rand.state = 0
    level = walk.levels[1]
    order = playthrough.shuffled_order(walk.rand, level.item_count)
    positions = values[f"gamelayer.item_pos_{level.item_count}"]
    return {
        "play": values["start.play_pos"], "level1": values["level.init_pos"], "center": values["center"],
        "pause": values["gamelayer.pause_pos"], "right": positions[order.index(0)],
        "wrong": positions[order.index(1)],
    }


def main(argv):
    command, args = argv[0], argv[1:]
    options = {}
    while len(args) >= 2 and args[-2].startswith("--"):
        options[args[-2][2:].replace("-", "_")] = args[-1]
        args = args[:-2]
    answer = {"compare": compare, "compare-shots": compare_shots, "colour": colour, "places": places, "stars": stars}[command](*args, **options)
    print(json.dumps(answer, default=list))


if __name__ == "__main__":
    main(sys.argv[1:])
