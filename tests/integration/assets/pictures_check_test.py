"""The silhouette check against the built pack's own pictures, made ambiguous on purpose.

Usage: pictures_check_test.py PACKDIR (the built pack whose level 20 pictures are borrowed)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageFilter

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools")
sys.path.insert(0, TOOLS)

from packlib.silhouette import level_problems  # noqa: E402

PACK = None
LEVEL = "orange"  # five items: the most wrong pictures to stand in for an ambiguous one


def shrunk(path, share):
    """The picture at a share of its size, centred: the same shape, smaller."""
    picture = Image.open(path).convert("RGBA")
    small = picture.resize((round(picture.width * share), round(picture.height * share)), Image.LANCZOS)
    placed = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    placed.paste(small, ((picture.width - small.width) // 2, (picture.height - small.height) // 2))
    return placed


def shifted(path, dx):
    picture = Image.open(path).convert("RGBA")
    moved = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    moved.paste(picture, (dx, 0))
    return moved


class LevelProblemsTest(unittest.TestCase):
    def test_limits(self):
        cases = [
            ([1.0, 0.75], []),
            ([0.95, 0.75, 0.3], ["margin 0.20"]),
            ([1.0, 0.76], ["item1 overlaps", "margin 0.24"]),
            ([0.94, 0.5], ["right item covers"]),
            ([0.9, 0.72], ["right item covers", "margin"]),
            ([1.0, 0.5, 0.8, 0.9], ["item2 overlaps", "item3 overlaps", "margin 0.10"]),
            ([1.0, 0.74], []),
            ([0.97, 0.74], ["margin 0.23"]),
        ]
        for overlaps, expected in cases:
            problems = level_problems(overlaps)
            self.assertEqual(len(problems), len(expected), (overlaps, problems))
            for problem, start in zip(problems, expected):
                self.assertTrue(problem.startswith(start), (overlaps, problem))


class CheckPicturesTest(unittest.TestCase):
    """check_pictures.py over a small pack of one level copied from the built pack."""

    def setUp(self):
        self.fresh_pack()

    def fresh_pack(self):
        self.pack = tempfile.mkdtemp(prefix="pictures_check_")
        self.addCleanup(shutil.rmtree, self.pack)
        self.folder = os.path.join(self.pack, "default", "Object", LEVEL)
        shutil.copytree(os.path.join(PACK, "default", "Object", LEVEL), self.folder)
        os.makedirs(os.path.join(self.pack, "aInfo", "LevelScene"))
        with open(os.path.join(self.pack, "aInfo", "LevelScene", "level.xml"), "w", encoding="utf-8") as f:
            f.write("<Values namespace=\"level\"><Value><LevelArray name=\"levelarray\">"
                    "<Level>20,%s|5,20,22</Level></LevelArray></Value></Values>" % LEVEL)

    def check(self):
        run = subprocess.run([sys.executable, os.path.join(TOOLS, "check_pictures.py"), self.pack],
                             stdout=subprocess.PIPE, universal_newlines=True)
        return run.returncode, run.stdout

    def item(self, index):
        return os.path.join(self.folder, "item%d.png" % index)

    def test_built_level_passes(self):
        code, out = self.check()
        self.assertEqual(code, 0, out)

    def test_ambiguous_levels_fail(self):
        def twin_of_right():
            shutil.copyfile(self.item(0), self.item(3))

        def near_twin_of_right():
            shifted(self.item(0), 6).save(self.item(2))

        def shadow_of_a_wrong_item():
            picture = Image.open(self.item(1)).convert("RGBA")
            shadow = Image.new("RGBA", picture.size, (59, 51, 85, 0))
            shadow.putalpha(picture.getchannel("A"))
            shadow.save(os.path.join(self.folder, "target.png"))

        def smaller_twin_of_right():
            shrunk(self.item(0), 0.7).save(self.item(1))

        def blob_shadow():
            target = os.path.join(self.folder, "target.png")
            shadow = Image.open(target).convert("RGBA")
            blob = shadow.getchannel("A").filter(ImageFilter.GaussianBlur(8)).point(lambda v: 255 if v > 4 else 0)
            shadow.putalpha(blob)
            shadow.save(target)

        def see_through_shadow():
            target = os.path.join(self.folder, "target.png")
            shadow = Image.open(target).convert("RGBA")
            shadow.putalpha(shadow.getchannel("A").point(lambda v: v * 85 // 100))
            shadow.save(target)

        def missing_item():
            os.remove(self.item(4))

        cases = [
            (twin_of_right, "as drawn: item3 overlaps the shadow 1.00"),
            (near_twin_of_right, "as drawn: item2 overlaps the shadow"),
            (shadow_of_a_wrong_item, "right item covers its shadow only"),
            (smaller_twin_of_right, "stretched: item1 overlaps the shadow"),
            (blob_shadow, "right item covers its shadow only"),
            (see_through_shadow, "the shadow is see-through"),
            (missing_item, "item4.png"),
        ]
        for breakage, message in cases:
            with self.subTest(breakage.__name__):
                self.fresh_pack()
                breakage()
                code, out = self.check()
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)
                self.assertIn("1 ambiguous", out)


if __name__ == "__main__":
    PACK = sys.argv.pop(1)
    unittest.main()
