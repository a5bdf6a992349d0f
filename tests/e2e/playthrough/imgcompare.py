"""Screenshots at reduced size, and how far two of them differ.

A screenshot (1280 x 768 or any other size) is reduced by area averaging to REDUCED; two reduced
pictures are compared by the mean absolute difference per channel (0 to 255) and by the share of
pixels where some channel differs by more than PIXEL_STEP, and by the share of those pixels that
remain after an erosion of the changed area by two pixels (BLOB_SIZE): a few units of drift (a
bobbing board, a cloud, a particle) changes thin bands along edges, which the erosion removes,
while a missing, moved or recoloured element changes a solid patch, which stays.
"""

from dataclasses import dataclass

from PIL import Image, ImageChops, ImageFilter

REDUCED = (160, 96)
PIXEL_STEP = 40
BLOB_SIZE = 5

# A reference match: at most this mean difference and this share of changed pixels.
MAX_MEAN = 3.0
MAX_CHANGED_SHARE = 0.03
MAX_BLOB_SHARE = 0.002
# A screen that should have changed: more than this mean difference or share.
MIN_CHANGE_MEAN = 1.0
MIN_CHANGE_SHARE = 0.005


@dataclass
class Difference:
    mean: float
    changed_share: float
    blob_share: float

    def matches(self):
        return (self.mean <= MAX_MEAN and self.changed_share <= MAX_CHANGED_SHARE and
                self.blob_share <= MAX_BLOB_SHARE)

    def changed(self):
        return self.mean > MIN_CHANGE_MEAN or self.changed_share > MIN_CHANGE_SHARE

    def __str__(self):
        return (f"mean difference {self.mean:.2f}, changed pixels {100 * self.changed_share:.2f} %, "
                f"in solid patches {100 * self.blob_share:.2f} %")


def reduce(path):
    with Image.open(path) as picture:
        return picture.convert("RGB").resize(REDUCED, Image.BOX)


def difference(a, b):
    """a and b: reduced pictures of the same size."""
    diff = ImageChops.difference(a, b)
    channels = list(diff.getdata())
    total = sum(sum(pixel) for pixel in channels)
    count = len(channels)
    mask = Image.new("L", diff.size)
    mask.putdata([255 if max(pixel) > PIXEL_STEP else 0 for pixel in channels])
    changed = sum(1 for value in mask.getdata() if value)
    solid = sum(1 for value in mask.filter(ImageFilter.MinFilter(BLOB_SIZE)).getdata() if value)
    return Difference(total / (3 * count), changed / count, solid / count)


def diff_picture(a, b):
    """Where two reduced pictures differ, brightened so that small differences show."""
    return ImageChops.difference(a, b).point(lambda value: min(255, value * 4))
