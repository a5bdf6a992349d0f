#!/usr/bin/python3
"""Checks that every level of a pack folder has one clear answer by shape.

For each level of the pack's level list, the outline of each item picture is laid over the
shadow (target.png), once as it is and once stretched to the shadow's bounding box: the right item
(item0) must cover it almost exactly, every other item must overlap it much less, with a clear
margin between the two. The shadow must be opaque.

Usage: check_pictures.py PACKDIR [--verbose]. Exit code 0 when all is well, 1 otherwise.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packlib.silhouette import level_overlaps, level_problems, read_pack_levels, shadow_problems  # noqa: E402


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 1:
        print(__doc__.strip())
        return 2
    pack, verbose = args[0], "--verbose" in argv
    levels = read_pack_levels(pack)
    if not levels:
        print("check_pictures: no levels in %s" % pack)
        return 1
    failures = 0
    for level_id, name, count in levels:
        folder = os.path.join(pack, "default", "Object", name)
        try:
            measured = [("as drawn", level_overlaps(folder, count)),
                        ("stretched", level_overlaps(folder, count, stretched=True))]
            problems = shadow_problems(folder)
        except (OSError, ValueError) as error:
            print("check_pictures: level %d (%s): %s" % (level_id, name, error))
            failures += 1
            continue
        for way, overlaps in measured:
            found = ["%s: %s" % (way, problem) for problem in level_problems(overlaps)]
            problems += found
            if verbose or found:
                figures = " ".join("%.2f" % value for value in overlaps)
                print("check_pictures: level %d (%s) %s: %s" % (level_id, name, way, figures))
        for problem in problems:
            print("check_pictures: level %d (%s): %s" % (level_id, name, problem))
        failures += bool(problems)
    print("check_pictures: %d levels, %d ambiguous" % (len(levels), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
