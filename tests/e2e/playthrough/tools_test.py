"""Checks of the play-through's own tools: the lrand48 model against the C library, the item order
it gives, and the screenshot comparison on pictures with a known difference."""

import ctypes
import unittest

from PIL import Image, ImageDraw

import imgcompare
import playthrough
import regions
import run_playthrough


class Lrand48Test(unittest.TestCase):
    def test_same_numbers_as_the_c_library(self):
        libc = ctypes.CDLL(None)
        libc.lrand48.restype = ctypes.c_long
        for seed in (0, 1, 20260101, 4294967295):
            libc.srand48(ctypes.c_long(seed))
            model = playthrough.Lrand48(seed)
            self.assertEqual([libc.lrand48() for _ in range(50)], [model.next() for _ in range(50)], seed)

    def test_two_items_always_swap_three_times(self):
        for seed in range(20):
            self.assertEqual(playthrough.shuffled_order(playthrough.Lrand48(seed), 2), [1, 0])

    def test_order_is_a_permutation(self):
        rand = playthrough.Lrand48(7)
        for count in (3, 4, 5):
            self.assertEqual(sorted(playthrough.shuffled_order(rand, count)), list(range(count)))


def scene(offset=0, colour=(230, 60, 60), with_box=True):
    picture = Image.new("RGB", (400, 240), (120, 190, 240))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((0, 180, 400, 240), fill=(120, 200, 110))
    if with_box:
        draw.rectangle((150 + offset, 80, 250 + offset, 160), fill=colour)
    return picture


def reduced(picture):
    return picture.resize(imgcompare.REDUCED, Image.BOX)


class CompareTest(unittest.TestCase):
    def test_same_and_slightly_moved_pictures_match(self):
        base = reduced(scene())
        self.assertTrue(imgcompare.difference(base, reduced(scene())).matches())
        self.assertTrue(imgcompare.difference(base, reduced(scene(offset=1))).matches())

    def test_moved_missing_or_recoloured_element_fails(self):
        base = reduced(scene())
        for name, other in (("moved", scene(offset=40)), ("missing", scene(with_box=False)),
                            ("recoloured", scene(colour=(60, 60, 230)))):
            result = imgcompare.difference(base, reduced(other))
            self.assertFalse(result.matches(), f"{name}: {result}")
            self.assertTrue(result.changed(), f"{name}: {result}")

    def test_missing_button_fails_where_drift_passes(self):
        # A button of 80 x 80 design units is 16 x 16 pixels at the reduced size; the drift of a
        # bobbing board is a pixel or two.
        def with_button(dx=0, button=True):
            picture = scene()
            if button:
                ImageDraw.Draw(picture).ellipse((300 + dx, 20, 340 + dx, 60), fill=(90, 180, 80))
            return reduced(picture)

        base = with_button()
        self.assertTrue(imgcompare.difference(base, with_button(dx=2)).matches())
        missing = imgcompare.difference(base, with_button(button=False))
        self.assertFalse(missing.matches(), str(missing))

    def test_unchanged_screen_is_seen(self):
        self.assertFalse(imgcompare.difference(reduced(scene()), reduced(scene())).changed())


# The win panel's places (winlayer.xml), enough for its regions.
WIN_VALUES = {"winlayer.time_pos": (532, 230), "winlayer.star1_pos": (300, 335),
              "winlayer.star2_pos": (400, 345), "winlayer.star3_pos": (500, 335)}


def win_panel(digits=True):
    """A 640 x 384 win panel: a card, three stars and, beside "Time", two digits."""
    picture = Image.new("RGB", (640, 384), (120, 190, 240))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((120, 50, 520, 330), fill=(255, 248, 230))
    for x in (240, 320, 400):
        draw.ellipse((x - 25, 90, x + 25, 140), fill=(250, 200, 40))
    if digits:  # two digits of 24 x 36 pixels at time_pos (532 x 230 units: 426, 200)
        for left in (427, 451):
            draw.rectangle((left, 184, left + 20, 218), outline=(60, 50, 90), width=5)
    return picture


class RegionTest(unittest.TestCase):
    def test_painted_out_seconds_pass_the_reduced_check_but_not_their_region(self):
        drawn, doctored = win_panel(), win_panel(digits=False)
        self.assertTrue(imgcompare.difference(reduced(drawn), reduced(doctored)).matches(),
                        "the reduced picture cannot see the digits")
        boxes = regions.regions("level05_won", WIN_VALUES)
        self.assertEqual(sorted(boxes), ["stars", "time"])
        time_box = boxes["time"]
        same = regions.compare(regions.crop(win_panel(), time_box), regions.crop(drawn, time_box))
        self.assertTrue(same.matches(), str(same))
        missing = regions.compare(regions.crop(doctored, time_box), regions.crop(drawn, time_box))
        self.assertFalse(missing.matches(), str(missing))

    def test_regions_of_the_level_pages_and_none_elsewhere(self):
        values = {"level.num_per_page": 12, "level.col": 4, "level.per_width": 150, "level.per_height": 130,
                  "level.init_pos": (175, 354)}
        page2 = regions.regions("relaunch_page2", values)
        self.assertEqual(sorted(page2), [f"level{n}" for n in range(13, 25)])
        self.assertEqual(page2["level13"], (115, 292, 235, 416))
        self.assertEqual(regions.regions("start", values), {})


class LogLineTest(unittest.TestCase):
    def test_missing_names_and_sanitizer_reports_are_found(self):
        bad = ['Value: not found value named "level.total"',
               'Texture: no found image named "GameScene/bg.png"',
               "==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020",
               "==12==ERROR: LeakSanitizer: detected memory leaks",
               "WARNING: ThreadSanitizer: data race (pid=7)",
               "game/play/item.cpp:90:12: runtime error: signed integer overflow"]
        good = ["Host: addAd(0, 0, 53, 0, 0, 0, 0)", "Script: all 7000 steps passed",
                'Http: request to "http://127.0.0.1:8089/en/api/checkad.php" failed: Couldn\'t connect to server']
        for line in bad:
            self.assertTrue(run_playthrough.is_bad_line(line), line)
        for line in good:
            self.assertFalse(run_playthrough.is_bad_line(line), line)


if __name__ == "__main__":
    unittest.main()
