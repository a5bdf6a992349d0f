"""Compares a window capture with others taken in a row, with the play-through's tolerance: exit
status 0 when one of them matches (the screen's buttons pulse, so one is at the reference's phase).
    compare_captures.py REFERENCE.png CAPTURE.png [CAPTURE.png ...]"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "playthrough"))
import imgcompare  # noqa: E402


def main():
    reference = imgcompare.reduce(sys.argv[1])
    results = [imgcompare.difference(reference, imgcompare.reduce(path)) for path in sys.argv[2:]]
    best = min(results, key=lambda result: (not result.matches(), result.mean))
    print(best)
    return 0 if best.matches() else 1


if __name__ == "__main__":
    sys.exit(main())
